// Builds the primitive meshes of Mesh::Primitive. Quads take half-extent vectors; their normal is
// right x up.
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Around the axis and pole to pole, by detail level.
constexpr int kSegmentsOf[] = {24, 12, 8};
// Keep these even: a capsule gives half to each end (12 makes 6 + 6 rows), and an odd count would
// lose a row in the division.
constexpr int kRingsOf[] = {12, 6, 4};

void Quad(Mesh& m, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  glm::vec3 normal = glm::normalize(glm::cross(right, up));
  const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (glm::vec2 c : corners) {
    // Maps a corner from 0..1 to -1..1 along both half extents: corner (1, 0) lands at centre +
    // right - up.
    m.vertices.push_back(centre + right * (c.x - 0.5f) * 2.f + up * (c.y - 0.5f) * 2.f);
    m.normals.push_back(normal);
    m.uv.push_back(c);
  }
  // Both triangles run counterclockwise seen from the side the normal points to. Reversing the
  // order would turn the face away from its normal, and the renderer culls back faces.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A surface of revolution around Y: `profile(t)` gives (radius, height) for t in [0, 1] from the
// bottom up, `normalOf(t, dir)` the normal at that height facing `dir`.
template <typename Profile, typename NormalOf>
void Revolve(Mesh& m, int segments, int rows, Profile profile, NormalOf normalOf) {
  // Indices are offset by what the mesh already holds, so several surfaces can be appended to one
  // mesh, as the cylinder and capsule do.
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  std::vector<bool> pole(static_cast<std::size_t>(rows) + 1);
  for (int r = 0; r <= rows; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rows);
    glm::vec2 p = profile(t);
    if (std::abs(p.x) < 1e-6f) p.x = 0;  // a pole: its ring is one point
    pole[static_cast<std::size_t>(r)] = p.x == 0;
    // One vertex more than there are segments: the last repeats the first position with u = 1
    // instead of 0. Sharing them would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
      glm::vec3 dir{std::sin(a), 0.f, std::cos(a)};
      m.vertices.push_back(dir * p.x + glm::vec3(0.f, p.y, 0.f));
      m.normals.push_back(normalOf(t, dir));
      m.uv.push_back({static_cast<float>(s) / segments, t});
    }
  }
  // Vertices in one row, counting the repeated one: 24 segments give 25, so the vertex straight
  // above index a is a + 25.
  const std::uint32_t stride = segments + 1;
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      std::uint32_t b = a + stride;
      // Triangles with two corners on a pole have no area; leave them out.
      if (!pole[static_cast<std::size_t>(r)]) for (std::uint32_t i : {a, a + 1, b + 1}) m.indices.push_back(i);
      // The first triangle has its edge on the lower row and this one on the upper row, so each is
      // dropped when that row is a pole. A capsule at detail 0 has 264 + 48 + 264 = 576 triangles
      // this way, at detail 2 only 64.
      if (!pole[static_cast<std::size_t>(r) + 1]) for (std::uint32_t i : {a, b + 1, b}) m.indices.push_back(i);
    }
}

// A fan around a centre vertex. It has its own rim vertices, although a cylinder's side has some
// at the same positions, because the cap's normals point along Y and not outwards.
void Disc(Mesh& m, int segments, float y, float radius, bool up) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  glm::vec3 n{0.f, up ? 1.f : -1.f, 0.f};
  m.vertices.push_back({0.f, y, 0.f});
  m.normals.push_back(n);
  m.uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
    m.vertices.push_back({std::sin(a) * radius, y, std::cos(a) * radius});
    m.normals.push_back(n);
    m.uv.push_back({0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
  }
  for (int s = 0; s < segments; ++s) {
    std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
    // The rim runs from +Z towards +X, which is counterclockwise seen from above; the downward
    // disc swaps two corners so that it faces down.
    if (up) for (std::uint32_t i : {centre, a, a + 1}) m.indices.push_back(i);
    else for (std::uint32_t i : {centre, a + 1, a}) m.indices.push_back(i);
  }
}

// Indexes the two detail tables unchecked, so `detail` must already be within them;
// Mesh::Primitive clamps it. None gives an empty mesh.
Mesh Build(PrimitiveType type, int detail) {
  Mesh m;
  const int segments = kSegmentsOf[detail], rings = kRingsOf[detail];
  constexpr float pi = std::numbers::pi_v<float>;
  switch (type) {
    case PrimitiveType::None: break;
    case PrimitiveType::Box: {
      const float h = 0.5f;
      Quad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});
      Quad(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
      Quad(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
      Quad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
      Quad(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
      Quad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
      break;
    }
    case PrimitiveType::Plane: Quad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, -5}); break;
    // right x up points along -Z here, so this quad faces -Z, unlike the first face of the box.
    case PrimitiveType::Quad: Quad(m, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}); break;
    case PrimitiveType::Sphere:
      // The angle runs from -90 to 90 degrees as t goes from 0 to 1: t = 0.5 gives radius 0.5 at
      // height 0. The normal uses the same angle without the 0.5 radius, so it has unit length.
      Revolve(m, segments, rings, [pi](float t) { float a = pi * (t - 0.5f); return glm::vec2(0.5f * std::cos(a), 0.5f * std::sin(a)); },
              [pi](float t, glm::vec3 d) { float a = pi * (t - 0.5f); return d * std::cos(a) + glm::vec3(0, std::sin(a), 0); });
      break;
    case PrimitiveType::Cylinder:
      Revolve(m, segments, 1, [](float t) { return glm::vec2(0.5f, t * 2.f - 1.f); }, [](float, glm::vec3 d) { return d; });
      Disc(m, segments, 1.f, 0.5f, true);
      Disc(m, segments, -1.f, 0.5f, false);
      break;
    case PrimitiveType::Capsule: {
      // Half spheres of radius 0.5 on a 1-unit tube: 2 units tall in all.
      auto bottom = [pi](float t) { float a = pi * 0.5f * (t - 1.f); return glm::vec2(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)); };
      auto bottomN = [pi](float t, glm::vec3 d) { float a = pi * 0.5f * (t - 1.f); return d * std::cos(a) + glm::vec3(0, std::sin(a), 0); };
      auto top = [pi](float t) { float a = pi * 0.5f * t; return glm::vec2(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)); };
      auto topN = [pi](float t, glm::vec3 d) { float a = pi * 0.5f * t; return d * std::cos(a) + glm::vec3(0, std::sin(a), 0); };
      // The three parts meet at heights -0.5 and 0.5 with radius 0.5 and a level normal on both
      // sides, so the joins shade smoothly. Each part has its own v from 0 to 1, so a texture
      // repeats three times up the capsule.
      Revolve(m, segments, rings / 2, bottom, bottomN);
      Revolve(m, segments, 1, [](float t) { return glm::vec2(0.5f, t - 0.5f); }, [](float, glm::vec3 d) { return d; });
      Revolve(m, segments, rings / 2, top, topN);
      break;
    }
  }
  return m;
}

}  // namespace

bool Mesh::HasDetailLevels(PrimitiveType type) {
  return type == PrimitiveType::Sphere || type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type, int detail) {
  // The first dimension needs one slot for each PrimitiveType value, None included. A type beyond
  // it gives null, so a new primitive needs a larger array.
  static std::array<std::array<std::shared_ptr<const Mesh>, kPrimitiveDetails>, 7> cache;
  auto i = static_cast<std::size_t>(type);
  if (type == PrimitiveType::None || i >= cache.size()) return nullptr;
  // Flat shapes use slot 0 whatever detail is asked for, so they are built once. The renderer
  // compares mesh pointers with detail 0 and relies on repeated calls giving the same object.
  const auto d = static_cast<std::size_t>(HasDetailLevels(type) ? std::clamp(detail, 0, kPrimitiveDetails - 1) : 0);
  if (!cache[i][d]) cache[i][d] = std::make_shared<const Mesh>(Build(type, static_cast<int>(d)));
  return cache[i][d];
}

}  // namespace engine
