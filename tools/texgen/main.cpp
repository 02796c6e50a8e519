// texgen RECIPES OUT_DIR: writes every texture of the recipe file as PNG. Each recipe names a
// pattern (wallpaper, floorboards, wood, concrete, fabric, rust, splatter; panel, button, round,
// ring, disc, icon and the pause, play, hand, lock and eye symbols for the interface; a round
// button may carry one of the symbols), a size, colours and a seed; the same recipe always gives the same
// picture, so nothing binary needs to be kept with the sources.
#include <stb_image_write.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba Mix(Rgba x, Rgba y, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba ParseColour(const std::string& s) {
  unsigned v = 0, a = 255;
  if (s.size() == 7 && s[0] == '#') std::sscanf(s.c_str() + 1, "%06x", &v);
  else if (s.size() == 9 && s[0] == '#') std::sscanf(s.c_str() + 1, "%06x%02x", &v, &a);
  else throw std::runtime_error("colour '" + s + "' is not #rrggbb or #rrggbbaa");
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, a / 255.f};
}

// Tileable value noise: lattice of `period` cells hashed with the seed.
float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}
float Noise(float u, float v, int period, unsigned seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  return std::lerp(std::lerp(at(x0, y0), at(x0 + 1, y0), sx), std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}
float Fractal(float u, float v, int period, unsigned seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o, period *= 2, amp *= 0.5f) sum += amp * Noise(u, v, period, seed + static_cast<unsigned>(o)), norm += amp;
  return sum / norm;
}

struct Recipe {
  std::string pattern;
  int size = 256;
  Rgba a, b;
  unsigned seed = 1;
  float scale = 8;
  // A symbol drawn over a round button at `symbolSize` of its width, in its own two colours: one
  // picture, so the button and its sign draw together.
  std::string symbol;
  Rgba symbolA{1, 1, 1, 1}, symbolB{0, 0, 0, 0.5f};
  float symbolSize = 0.55f;
};

Rgba Over(Rgba top, Rgba under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  const auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// Distance from (x, y) to the outside of a rounded rectangle inset by `inset`, radius `r`; < 0 inside.
float RoundedBox(float x, float y, float half, float r) {
  const float qx = std::abs(x) - half + r, qy = std::abs(y) - half + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

Rgba Shade(const Recipe& r, float u, float v) {
  const unsigned s = r.seed;
  const int p = std::max(1, static_cast<int>(r.scale));
  const float cu = u * 2 - 1, cv = v * 2 - 1;  // centred, for interface shapes
  const float edge = 2.f / static_cast<float>(r.size);  // one pixel, for smooth edges
  if (r.pattern == "wallpaper") {
    const float stripe = 0.5f + 0.5f * std::sin(u * 6.2831853f * r.scale);
    const float dots = std::hypot(std::fmod(u * r.scale * 2, 1.f) - 0.5f, std::fmod(v * r.scale * 2, 1.f) - 0.5f) < 0.18f;
    Rgba c = Mix(r.a, r.b, stripe * 0.6f + dots * 0.4f);
    return Mix(c, {0, 0, 0, 1}, Fractal(u, v, 4, s) * 0.35f);
  }
  if (r.pattern == "floorboards") {
    const float row = v * r.scale;
    const int board = static_cast<int>(row);
    const float seam = std::min(row - std::floor(row), 1 - (row - std::floor(row))) < 0.04f ? 1.f : 0.f;
    const float grain = Fractal(u * 0.25f + Hash(board, 0, s), v, 8, s + static_cast<unsigned>(board), 3);
    return Mix(Mix(r.a, r.b, grain + Hash(board, 1, s) * 0.3f), {0, 0, 0, 1}, seam * 0.7f);
  }
  if (r.pattern == "wood") {
    const float rings = std::sin((u + Fractal(u, v, 4, s) * 0.3f) * r.scale * 6.2831853f) * 0.5f + 0.5f;
    return Mix(r.a, r.b, rings);
  }
  if (r.pattern == "concrete") return Mix(r.a, r.b, Fractal(u, v, p, s, 5));
  if (r.pattern == "fabric") {
    const float warp = std::sin(u * 6.2831853f * r.scale * 4) * 0.5f + 0.5f;
    const float weft = std::sin(v * 6.2831853f * r.scale * 4) * 0.5f + 0.5f;
    return Mix(r.a, r.b, (warp * weft) * 0.7f + Noise(u, v, 32, s) * 0.3f);
  }
  if (r.pattern == "rust") {
    const float n = Fractal(u, v, p, s, 5);
    return Mix(r.a, r.b, std::clamp((n - 0.35f) * 3.f, 0.f, 1.f));
  }
  if (r.pattern == "splatter") {
    // Drops around the centre, ragged at the rim, transparent elsewhere.
    const float d = std::hypot(cu, cv) + (Fractal(u, v, p, s) - 0.5f) * 0.5f;
    float alpha = std::clamp((0.55f - d) * 12.f, 0.f, 1.f);
    for (int k = 0; k < 12; ++k) {
      const float dx = (Hash(k, 7, s) - 0.5f) * 1.6f, dy = (Hash(k, 9, s) - 0.5f) * 1.6f, rad = 0.03f + Hash(k, 3, s) * 0.06f;
      if (std::hypot(cu - dx, cv - dy) < rad) alpha = 1;
    }
    Rgba c = Mix(r.a, r.b, Noise(u, v, 16, s));
    c.a *= alpha;
    return c;
  }
  if (r.pattern == "panel" || r.pattern == "button") {
    const float d = RoundedBox(cu, cv, 0.98f, r.pattern == "panel" ? 0.3f : 0.45f);
    Rgba c = Mix(r.b, r.a, std::clamp(-d / (r.pattern == "panel" ? 0.08f : 0.12f), 0.f, 1.f));  // border b, fill a
    if (r.pattern == "button") c = Mix(c, {1, 1, 1, c.a}, std::max(0.f, cv) * 0.15f);
    c.a *= std::clamp(-d / edge, 0.f, 1.f);
    return c;
  }
  if (r.pattern == "ring") {
    const float d = std::abs(std::hypot(cu, cv) - 0.85f) - 0.08f;
    Rgba c = r.a;
    c.a *= std::clamp(-d / edge, 0.f, 1.f);
    const float inner = std::hypot(cu, cv) - 0.75f;
    if (inner < 0) c = Mix(c, r.b, std::clamp(-inner / edge, 0.f, 1.f));
    return c;
  }
  // Round controls and icons: x right, y up on screen (rows are written top first).
  const float x = cu, y = -cv;
  const auto cover = [&](float d) { return std::clamp(-d / edge, 0.f, 1.f); };  // d < 0 inside
  const auto capsule = [&](float ax, float ay, float bx, float by, float rad) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h) - rad;
  };
  const auto box = [&](float cx, float cy, float hx, float hy, float rad) {
    const float qx = std::abs(x - cx) - hx + rad, qy = std::abs(y - cy) - hy + rad;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - rad;
  };
  const auto shape = [&](float d) {  // colour a inside, b as a thin outline, clear outside
    Rgba c = Mix(r.b, r.a, std::clamp(-d / (edge * 3), 0.f, 1.f));
    c.a *= cover(d - edge * 3);
    return c;
  };
  if (r.pattern == "round") {  // a round button: fill a, rim b, lighter at the top
    const float d = std::hypot(x, y) - 0.96f;
    Rgba c = Mix(r.b, r.a, std::clamp(-d / 0.1f, 0.f, 1.f));
    c = Mix(c, {1, 1, 1, c.a}, std::max(0.f, y) * 0.12f);
    c.a *= cover(d);
    if (!r.symbol.empty()) {
      Recipe sign = r;
      sign.pattern = r.symbol;
      sign.symbol.clear();
      sign.a = r.symbolA;
      sign.b = r.symbolB;
      sign.size = std::max(4, static_cast<int>(static_cast<float>(r.size) * r.symbolSize));
      const float su = 0.5f + (u - 0.5f) / r.symbolSize, sv = 0.5f + (v - 0.5f) / r.symbolSize;
      if (su >= 0 && su <= 1 && sv >= 0 && sv <= 1) c = Over(Shade(sign, su, sv), c);
    }
    return c;
  }
  if (r.pattern == "disc") {  // a joystick knob: a at the centre shading to b at the rim
    const float d = std::hypot(x, y);
    Rgba c = Mix(r.a, r.b, d / 0.94f);
    c.a *= cover(d - 0.94f);
    return c;
  }
  if (r.pattern == "pause") return shape(std::min(box(-0.3f, 0, 0.16f, 0.62f, 0.08f), box(0.3f, 0, 0.16f, 0.62f, 0.08f)));
  if (r.pattern == "play") {  // a triangle pointing right
    return shape(std::max(-(x + 0.45f), 0.479f * (x + 0.45f) + 0.878f * (std::abs(y) - 0.6f)));
  }
  if (r.pattern == "hand") {  // an open hand: palm, four fingers, thumb
    float d = box(0.05f, -0.3f, 0.42f, 0.42f, 0.2f);
    const float tips[4][2] = {{-0.3f, 0.45f}, {-0.05f, 0.65f}, {0.2f, 0.6f}, {0.43f, 0.38f}};
    for (const auto& t : tips) d = std::min(d, capsule(t[0] * 0.85f + 0.02f, -0.1f, t[0], t[1], 0.11f));
    d = std::min(d, capsule(-0.3f, -0.45f, -0.72f, 0.0f, 0.12f));
    return shape(d);
  }
  if (r.pattern == "lock") {  // a padlock: shackle over a body with a keyhole
    const float shackle = std::max(std::abs(std::hypot(x, y - 0.22f) - 0.36f) - 0.1f, -(y - 0.05f));
    const float legs = std::min(box(-0.36f, 0.05f, 0.1f, 0.18f, 0.f), box(0.36f, 0.05f, 0.1f, 0.18f, 0.f));
    const float body = box(0, -0.38f, 0.62f, 0.46f, 0.12f);
    const float hole = std::min(std::hypot(x, y + 0.3f) - 0.12f, box(0, -0.5f, 0.05f, 0.16f, 0.f));
    Rgba c = shape(std::min({shackle, legs, body}));
    if (hole < 0) c = Mix(c, r.b, cover(hole));
    return c;
  }
  if (r.pattern == "eye") {  // an eye: almond of two arcs, a pupil of colour b
    const float almond = std::max(std::hypot(x, y + 0.7f) - 1.05f, std::hypot(x, y - 0.7f) - 1.05f);
    Rgba c = shape(std::max(almond, std::abs(x) - 0.92f));
    const float pupil = std::hypot(x, y) - 0.26f;
    if (pupil < 0) c = Mix(c, r.b, cover(pupil));
    return c;
  }
  if (r.pattern == "icon") {  // a filled circle with a ring: pause, hand and eye icons differ by colour
    const float d = std::hypot(cu, cv);
    Rgba c = d < 0.55f ? r.a : r.b;
    c.a *= std::clamp((0.9f - d) / edge, 0.f, 1.f) * (d < 0.55f || d > 0.7f ? 1.f : 0.f);
    return c;
  }
  throw std::runtime_error("unknown pattern '" + r.pattern + "'");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: texgen RECIPES.yaml OUT_DIR\n");
    return 2;
  }
  try {
    const YAML::Node root = YAML::LoadFile(argv[1]);
    const std::filesystem::path out = argv[2];
    for (const auto& t : root["textures"]) {
      const auto file = t["file"].as<std::string>();
      if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/'))
        throw std::runtime_error("texture file '" + file + "' must stay inside the output folder");
      Recipe r;
      r.pattern = t["pattern"].as<std::string>();
      r.size = std::clamp(t["size"].as<int>(256), 4, 2048);
      r.a = ParseColour(t["colors"][0].as<std::string>());
      r.b = ParseColour(t["colors"][1].as<std::string>());
      r.seed = t["seed"].as<unsigned>(1);
      r.scale = t["scale"].as<float>(8);
      if (t["symbol"]) {
        r.symbol = t["symbol"].as<std::string>();
        if (t["symbolColors"]) {
          r.symbolA = ParseColour(t["symbolColors"][0].as<std::string>());
          r.symbolB = ParseColour(t["symbolColors"][1].as<std::string>());
        }
        r.symbolSize = std::clamp(t["symbolSize"].as<float>(0.55f), 0.1f, 1.f);
      }
      std::vector<std::uint8_t> px(static_cast<std::size_t>(r.size * r.size * 4));
      for (int y = 0; y < r.size; ++y)
        for (int x = 0; x < r.size; ++x) {
          const Rgba c = Shade(r, (static_cast<float>(x) + 0.5f) / static_cast<float>(r.size),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(r.size));
          std::uint8_t* p = &px[static_cast<std::size_t>((y * r.size + x) * 4)];
          for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(std::clamp((&c.r)[k], 0.f, 1.f) * 255));
        }
      const auto path = out / file;
      std::filesystem::create_directories(path.parent_path());
      if (!stbi_write_png(path.string().c_str(), r.size, r.size, 4, px.data(), r.size * 4))
        throw std::runtime_error("cannot write " + path.string());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "texgen: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
