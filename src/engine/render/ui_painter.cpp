/*
 * Turns canvases, world text and loose quads into one triangle list cut into batches, then draws
 * the batches in the order they were added. The Add functions lead to Begin(texture, alpha), which
 * opens or continues a batch under the current scissor_, after which vertices are pushed and the
 * batch's count raised. An overlay canvas is instead built into its own cache, and Flush joins the
 * caches into a second buffer when their list differs from the one last uploaded. Layouts and
 * canvas caches carry a used mark that EndFrame sweeps, so it has to run after the frame's overlay
 * Flush, which still points into those caches.
 */
#include "engine/render/ui_painter.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gpu/program.h"
#include "engine/render/render_assets.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Three floats of position, two of uv, four of colour. The attribute offsets in the constructor,
// the order in Vertex and the first and count arithmetic in Append all depend on this layout.
constexpr int kFloatsPerVertex = 9;

// Maps (u, v) in the unit square onto the quad: u runs from bottom-left to bottom-right, v from
// bottom-left to top-left. c[2] is not read, so the corners must form a parallelogram; (0.5, 0.5)
// is then its centre.
glm::vec3 At(const std::array<glm::vec3, 4>& c, float u, float v) {
  return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

// The screen rectangle of the nearest scroll view around `o`, or an empty one.
gpu::Rect ClipOf(const GameObject& o) {
  // The walk starts at the parent, so a scroll view on the object itself does not clip it.
  // Disabled scroll views are passed over and the search goes on outwards.
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    const auto* scroll = p->GetComponent<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) continue;
    const RectTransform* view = scroll->viewport.get();
    if (!view) view = dynamic_cast<const RectTransform*>(&p->transform());
    if (!view) continue;
    const auto& c = view->GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    // The scissor is axis-aligned, so a rotated view is clipped to the bounding box of its four
    // corners.
    for (const auto& k : c) lo = glm::min(lo, glm::vec2(k)), hi = glm::max(hi, glm::vec2(k));
    const int x = static_cast<int>(std::floor(lo.x)), y = static_cast<int>(std::floor(lo.y));
    // Rounds outwards so partly covered pixels stay visible: x from 10.2 to 20.5 gives x = 10 and
    // width 21 - 10 = 11. The minimum of 1 keeps a collapsed view from becoming the empty
    // rectangle, which stands for no clipping.
    return {x, y, std::max(1, static_cast<int>(std::ceil(hi.x)) - x), std::max(1, static_cast<int>(std::ceil(hi.y)) - y)};
  }
  return {};
}

}  // namespace

UiPainter::UiPainter(RenderAssets& assets) : assets_(assets) {
  constexpr std::size_t stride = kFloatsPerVertex * sizeof(float);
  buffer_.Upload(nullptr, 0, true);
  layout_.SetAttribute(buffer_, {0, 3, gpu::AttributeType::Float, false, stride, 0});
  layout_.SetAttribute(buffer_, {1, 2, gpu::AttributeType::Float, false, stride, 3 * sizeof(float)});
  layout_.SetAttribute(buffer_, {2, 4, gpu::AttributeType::Float, false, stride, 5 * sizeof(float)});
  overlayBuffer_.Upload(nullptr, 0, true);
  overlayLayout_.SetAttribute(overlayBuffer_, {0, 3, gpu::AttributeType::Float, false, stride, 0});
  overlayLayout_.SetAttribute(overlayBuffer_, {1, 2, gpu::AttributeType::Float, false, stride, 3 * sizeof(float)});
  overlayLayout_.SetAttribute(overlayBuffer_, {2, 4, gpu::AttributeType::Float, false, stride, 5 * sizeof(float)});
}

void UiPainter::Begin() {
  vertices_.clear();
  batches_.clear();
  scissor_ = {};
}

void UiPainter::Vertex(glm::vec3 p, glm::vec2 uv, const Color& c) {
  vertices_.insert(vertices_.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// Continues the last batch when texture, alpha and scissor all agree, otherwise starts one at the
// current vertex count. It must run before the vertices are pushed, and the caller then adds their
// number to batches_.back().count. A last batch that received nothing, such as a text without
// glyphs, is overwritten instead of left behind.
void UiPainter::Begin(unsigned texture, bool alpha) {
  const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex);
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    if (b.texture == texture && b.alpha == alpha && b.scissor == scissor_) return;
    if (b.count == 0) {
      b = {texture, alpha, scissor_, first, 0};
      return;
    }
  }
  batches_.push_back({texture, alpha, scissor_, first, 0});
}

void UiPainter::AddQuad(const std::array<glm::vec3, 4>& c, const Color& color, const gpu::Texture* texture,
                        glm::vec2 uvMin, glm::vec2 uvMax) {
  if (!texture) {
    if (text::Font* font = text::FontLibrary::Get("")) {
      // Plain colour through the atlas's solid texel, so rectangles and labels share batches.
      AddSolid(c, color, AtlasFor(*font));
      return;
    }
  }
  // Reached without a texture only when there is no default font; the white texture then stands in
  // for the atlas texel.
  Begin(texture ? texture->id() : assets_.white().id(), false);
  const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
  // Two triangles, 0-1-2 and 0-2-3, share the diagonal from bottom-left to top-right.
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(c[static_cast<std::size_t>(i)], uv[i], color);
  batches_.back().count += 6;
}

void UiPainter::AddSolid(const std::array<glm::vec3, 4>& c, const Color& color, gpu::Texture& atlas) {
  Begin(atlas.id(), true);
  // The added half addresses the texel's centre, where even linear filtering returns that texel
  // alone.
  const float s = (static_cast<float>(text::Font::kSolidX) + 0.5f) / static_cast<float>(text::Font::kAtlasSide);
  const float t = (static_cast<float>(text::Font::kSolidY) + 0.5f) / static_cast<float>(text::Font::kAtlasSide);
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(c[static_cast<std::size_t>(i)], {s, t}, color);
  batches_.back().count += 6;
}

// Records what the triangles of a graphic depend on. Each field stored here has to be compared in
// KeyMatches, and a new property that affects drawing belongs in both, or a cached canvas keeps
// showing the old state. Keys are reused between builds, so fields of another kind may hold
// leftovers; kind decides which are read.
void UiPainter::FillKey(GraphicKey& k, const Graphic& g, const std::array<glm::vec3, 4>& corners, const gpu::Rect& clip) {
  k.graphic = &g;
  k.corners = corners;
  k.color = g.color();
  k.scissor = clip;
  k.kind = 0;
  if (const auto* image = dynamic_cast<const Image*>(&g)) {
    k.kind = 1;
    k.content = image->sprite();
    k.a = static_cast<int>(image->type());
    k.b = static_cast<int>(image->fillMethod());
    k.c = image->fillOrigin();
    k.d = image->fillClockwise();
    k.f = image->fillAmount();
  } else if (const auto* t = dynamic_cast<const Text*>(&g)) {
    k.kind = 2;
    k.content = t->text();
    k.a = t->fontSize();
    // Packs three values into one int: alignment in the low 8 bits, style from bit 8, best fit in
    // bit 16. Alignment 4, style 1 and best fit give 4 + 256 + 65536 = 65796.
    k.b = static_cast<int>(t->alignment()) | static_cast<int>(t->fontStyle()) << 8 | (t->resizeTextForBestFit() ? 1 << 16 : 0);
    k.c = t->resizeTextMinSize();
    k.d = t->resizeTextMaxSize();
    k.f = t->lineSpacing();
  }
}

bool UiPainter::KeyMatches(const GraphicKey& k, const Graphic& g, const std::array<glm::vec3, 4>& corners,
                           const gpu::Rect& clip) {
  // Corners and colour are compared exactly, so the slightest movement counts as a change and
  // forces a rebuild.
  if (k.graphic != &g || k.corners != corners || !(k.color == g.color()) || !(k.scissor == clip)) return false;
  if (k.kind == 1) {
    const auto& image = static_cast<const Image&>(g);
    return k.content == image.sprite() && k.a == static_cast<int>(image.type()) &&
           k.b == static_cast<int>(image.fillMethod()) && k.c == image.fillOrigin() && k.d == image.fillClockwise() &&
           k.f == image.fillAmount();
  }
  if (k.kind == 2) {
    const auto& t = static_cast<const Text&>(g);
    return k.content == t.text() && k.a == t.fontSize() &&
           k.b == (static_cast<int>(t.alignment()) | static_cast<int>(t.fontStyle()) << 8 |
                   (t.resizeTextForBestFit() ? 1 << 16 : 0)) &&
           k.c == t.resizeTextMinSize() && k.d == t.resizeTextMaxSize() && k.f == t.lineSpacing();
  }
  // Kind 0 is neither image nor text. BuildCanvas draws nothing for it, so there is no further
  // content to compare.
  return true;
}

void UiPainter::AddCanvas(const Canvas& canvas, bool overlay) {
  // Without a live scroll view anywhere no graphic is clipped: skip the walk up each parent chain.
  const bool clipping = overlay && !canvas.world().LiveObjectsOfType<ScrollRect>().empty();
  if (!overlay) {
    // Canvases in the world are built straight into the shared list each time, with no cache and
    // no clipping.
    BuildCanvas(canvas, false, false);
    return;
  }
  // References to unordered_map elements survive later insertions, so overlayCaches_ can hold this
  // address until Flush while other canvases are added.
  CanvasCache& cache = canvases_[&canvas];
  cache.used = true;
  const auto& graphics = canvas.graphics();
  text::Font* regular = text::FontLibrary::Get("");
  text::Font* bold = text::FontLibrary::Get("", true);
  const std::uint64_t versions[2] = {regular ? regular->atlasVersion() : 0, bold ? bold->atlasVersion() : 0};
  // Generation 0 marks a cache that was never built. The atlas versions are part of the test
  // because new glyphs move them: a canvas built before another one added glyphs is built again
  // the next frame.
  bool same = cache.generation != 0 && cache.keys.size() == graphics.size() && cache.scale == canvas.appliedScale() &&
              cache.atlasVersions[0] == versions[0] && cache.atlasVersions[1] == versions[1];
  for (std::size_t i = 0; same && i < graphics.size(); ++i) {
    const Graphic& g = *graphics[i];
    if (!g.rect()) {
      same = cache.keys[i].graphic == &g;
      continue;
    }
    same = KeyMatches(cache.keys[i], g, g.worldCorners(), clipping ? ClipOf(g.gameObject()) : gpu::Rect{});
  }
  if (!same) {
    cache.keys.resize(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
      const Graphic& g = *graphics[i];
      if (g.rect()) FillKey(cache.keys[i], g, g.worldCorners(), clipping ? ClipOf(g.gameObject()) : gpu::Rect{});
      else cache.keys[i] = GraphicKey{&g};
    }
    cache.scale = canvas.appliedScale();
    // Built on its own, then appended like a reused one.
    std::swap(vertices_, cache.vertices);
    std::swap(batches_, cache.batches);
    const gpu::Rect outer = scissor_;
    // After the swaps the members hold this canvas's old triangles and the cache holds the
    // painter's own lists. Clearing therefore discards just the stale build, keeps its capacity
    // for the new one, and the second pair of swaps puts both back in place.
    vertices_.clear();
    batches_.clear();
    cache.texts.clear();
    // While this is set, Layout notes each key it serves. It has to be null again after the build,
    // or texts laid out later would be credited to this canvas.
    recordTexts_ = &cache.texts;
    BuildCanvas(canvas, true, clipping);
    recordTexts_ = nullptr;
    scissor_ = outer;
    std::swap(vertices_, cache.vertices);
    std::swap(batches_, cache.batches);
    // After the build: laying out new glyphs moves the atlas's version.
    cache.atlasVersions[0] = regular ? regular->atlasVersion() : 0;
    cache.atlasVersions[1] = bold ? bold->atlasVersion() : 0;
    cache.generation = ++canvasRebuilds_;  // unique across canvases: a new one at a freed address differs
  } else {
    // A reused canvas never calls Layout, so its texts are marked here; otherwise EndFrame would
    // drop their layouts and the next rebuild would lay out every string again.
    for (const void* key : cache.texts)
      if (auto it = texts_.find(key); it != texts_.end()) it->second.used = true;
  }
  // The ordered list of canvas and generation is what Flush compares, so a rebuilt, added, removed
  // or reordered canvas leads to a new upload.
  overlayFrame_.emplace_back(&canvas, cache.generation);
  overlayCaches_.push_back(&cache);
}

// Copies a cached canvas to the end of the shared list. Cached starts count from the canvas's own
// vertices, so Begin assigns new ones, and it also merges across canvases: 6 vertices followed by
// 12 with the same texture, alpha and scissor become one batch of 18.
void UiPainter::Append(const CanvasCache& cache) {
  for (const Batch& b : cache.batches) {
    if (b.count == 0) continue;
    // Must be set before Begin, which compares and stores the current scissor.
    scissor_ = b.scissor;
    Begin(b.texture, b.alpha);
    const auto from = cache.vertices.begin() + static_cast<std::ptrdiff_t>(b.first) * kFloatsPerVertex;
    vertices_.insert(vertices_.end(), from, from + static_cast<std::ptrdiff_t>(b.count) * kFloatsPerVertex);
    batches_.back().count += b.count;
  }
  scissor_ = {};
}

void UiPainter::BuildCanvas(const Canvas& canvas, bool overlay, bool clipping) {
  for (Graphic* g : canvas.graphics()) {
    if (!g->rect()) continue;
    scissor_ = clipping ? ClipOf(g->gameObject()) : gpu::Rect{};
    // Passed on by reference down to AddText, which uses the array's address as its layout key. A
    // local copy could give different texts the same key.
    const auto& corners = g->worldCorners();
    if (const auto* image = dynamic_cast<const Image*>(g)) AddImage(*image, corners);
    else if (const auto* txt = dynamic_cast<const Text*>(g)) AddTextGraphic(*txt, corners, overlay ? canvas.appliedScale() : 1.f);
  }
  scissor_ = {};
}

void UiPainter::AddImage(const Image& image, const std::array<glm::vec3, 4>& c) {
  const Color& color = image.color();
  if (color.a <= 0.f) return;
  gpu::Texture* tex = assets_.SpriteFor(image.sprite());
  switch (image.type()) {
    case ImageType::Simple:
      AddQuad(c, color, tex);
      return;
    case ImageType::Tiled: {
      const glm::vec2 size(glm::length(c[3] - c[0]), glm::length(c[1] - c[0]));
      // One repetition per texture size: 256 units across a texture 64 wide gives 4. The uv then
      // run past 1, and the texture's wrapping does the tiling.
      const glm::vec2 reps = tex ? size / glm::vec2(tex->width(), tex->height()) : glm::vec2(1);
      AddQuad(c, color, tex, {0, 0}, reps);
      return;
    }
    case ImageType::Sliced: {
      if (!tex) {
        AddQuad(c, color, nullptr);
        return;
      }
      // Nine parts: corners keep their pixel size, edges and centre stretch.
      const float border = static_cast<float>(std::min(tex->width(), tex->height())) / 3.f;
      const glm::vec2 size(glm::length(c[3] - c[0]), glm::length(c[1] - c[0]));
      // The border as a fraction of the quad, limited to half so opposite corners meet instead of
      // overlapping. With a 96 by 96 texture the border is 32: a width of 200 gives 0.16, while a
      // width of 40 gives 20 / 40 = 0.5 and an empty middle column. The uv border stays at 32 / 96
      // in both cases.
      const float bx = size.x > 0 ? std::min(border, size.x * 0.5f) / size.x : 0;
      const float by = size.y > 0 ? std::min(border, size.y * 0.5f) / size.y : 0;
      const float ux = border / static_cast<float>(tex->width()), uy = border / static_cast<float>(tex->height());
      const float xs[4] = {0, bx, 1 - bx, 1}, ys[4] = {0, by, 1 - by, 1};
      const float us[4] = {0, ux, 1 - ux, 1}, vs[4] = {0, uy, 1 - uy, 1};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          AddQuad({At(c, xs[i], ys[j]), At(c, xs[i], ys[j + 1]), At(c, xs[i + 1], ys[j + 1]), At(c, xs[i + 1], ys[j])},
                  color, tex, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
      return;
    }
    case ImageType::Filled: break;
  }
  const float f = image.fillAmount();
  if (f <= 0.f) return;
  const int origin = image.fillOrigin();
  if (image.fillMethod() == FillMethod::Horizontal || image.fillMethod() == FillMethod::Vertical) {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    // Origin 1 fills from the far end: with an amount of 0.25 a horizontal image covers x from
    // 0.75 to 1, otherwise from 0 to 0.25. The same limits serve as uv, so the picture is
    // uncovered rather than squeezed.
    if (image.fillMethod() == FillMethod::Horizontal) (origin == 1 ? x0 : x1) = origin == 1 ? 1 - f : f;
    else (origin == 1 ? y0 : y1) = origin == 1 ? 1 - f : f;
    AddQuad({At(c, x0, y0), At(c, x0, y1), At(c, x1, y1), At(c, x1, y0)}, color, tex, {x0, y0}, {x1, y1});
    return;
  }
  // Radial: a fan about the centre (360), an edge's midpoint (180) or a corner (90).
  glm::vec2 centre(0.5f, 0.5f);
  float start = 0, sweep = 360;
  // Keeps the index within the four-entry tables below whatever origin was set.
  const int o = origin & 3;
  if (image.fillMethod() == FillMethod::Radial360) {
    const float starts[4] = {-90, 180, 90, 0};  // from bottom, left, top, right
    start = starts[o];
  } else if (image.fillMethod() == FillMethod::Radial180) {
    const glm::vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Angles are in degrees, counterclockwise from the positive u axis. From the bottom midpoint a
    // clockwise fill starts at 180 and passes 90, straight up, on its way to 0.
    const float starts[4] = {180, 90, 0, 270};
    centre = centres[o];
    start = starts[o];
    sweep = 180;
  } else {
    const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float starts[4] = {90, 0, 270, 180};
    centre = corners[o];
    start = starts[o];
    sweep = 90;
  }
  const float dir = image.fillClockwise() ? -1.f : 1.f;
  // A counterclockwise fill begins at the other end of the same range: from the bottom-left corner
  // 90 becomes 0 and the angle grows back to 90. A full circle starts at the same angle either
  // way.
  if (image.fillMethod() != FillMethod::Radial360 && !image.fillClockwise()) start -= sweep;  // starts are the clockwise ones
  // A full turn gets 64 segments and smaller fills a proportional share: half of a 180 degree
  // sweep gives 64 * 0.5 * 180 / 360 = 16.
  const int segments = std::max(2, static_cast<int>(std::ceil(64.f * f * sweep / 360.f)));
  // Finds where a ray from the centre leaves the unit square, by taking the nearer of the walls it
  // meets on the two axes. From (0.5, 0.5) at 45 degrees both are about 0.707 away, which gives
  // the corner (1, 1).
  const auto edge = [&](float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    for (int k = 0; k < 2; ++k) {
      // An axis the ray runs along has no wall to meet. The cosine of 90 degrees comes out as a
      // tiny non-zero float, and for a centre at u = 0 it could give a distance of 0 and collapse
      // the point onto the centre.
      if (std::abs(d[k]) < 1e-6f) continue;
      const float lim = d[k] > 0 ? 1.f - centre[k] : -centre[k];
      t = std::min(t, lim / d[k]);
    }
    return glm::clamp(centre + d * t, glm::vec2(0), glm::vec2(1));
  };
  Begin(tex ? tex->id() : assets_.white().id(), false);
  for (int s = 0; s < segments; ++s) {
    const float a0 = start + dir * sweep * f * static_cast<float>(s) / static_cast<float>(segments);
    // Uses the same formula as a0 of the next step, so neighbouring triangles share their edge
    // exactly.
    const float a1 = start + dir * sweep * f * static_cast<float>(s + 1) / static_cast<float>(segments);
    const glm::vec2 p0 = edge(a0), p1 = edge(a1);
    // Position in the unit square doubles as uv, so the sprite stays still while the fan uncovers
    // it.
    Vertex(At(c, centre.x, centre.y), centre, color);
    Vertex(At(c, p0.x, p0.y), p0, color);
    Vertex(At(c, p1.x, p1.y), p1, color);
    batches_.back().count += 3;
  }
}

// Returns the font's texture, uploading the whole atlas again when its version moved. Call it
// after Layout, which may add glyphs. The existing texture is updated in place, so batches kept in
// canvas caches go on referring to it.
gpu::Texture& UiPainter::AtlasFor(text::Font& font) {
  auto& [tex, version] = atlases_[&font];
  if (!tex) {
    tex = gpu::Texture::Create(text::Font::kAtlasSide, text::Font::kAtlasSide, gpu::TextureFormat::R8,
                               font.atlas().data(), {false, false, false});
    version = font.atlasVersion();
  } else if (version != font.atlasVersion()) {
    tex->Update(0, 0, text::Font::kAtlasSide, text::Font::kAtlasSide, font.atlas().data());
    version = font.atlasVersion();
  }
  return *tex;
}

// Returns the layout stored under the caller's address, computing it again when font, string,
// style, size or atlas version differs. The reference stays valid while other keys are added, but
// a later call with the same key may overwrite it.
const text::TextLayoutResult& UiPainter::Layout(const void* key, text::Font& font, const std::string& s,
                                                const text::TextStyle& st, glm::vec2 size) {
  CachedText& c = texts_[key];
  const bool same = c.font == &font && c.text == s && c.size == size && c.style.fontSize == st.fontSize &&
                    c.style.alignX == st.alignX && c.style.alignY == st.alignY && c.style.lineSpacing == st.lineSpacing &&
                    c.style.wrap == st.wrap && c.style.bestFit == st.bestFit &&
                    c.style.minSize == st.minSize && c.style.maxSize == st.maxSize && c.atlasVersion == font.atlasVersion();
  if (!same) {
    c.font = &font;
    c.text = s;
    c.size = size;
    c.style = st;
    c.layout = text::LayoutText(font, s, st, size);
    c.atlasVersion = font.atlasVersion();  // after layout: new glyphs are in
  }
  c.used = true;
  if (recordTexts_) recordTexts_->push_back(key);
  return c.layout;
}

void UiPainter::AddText(const std::array<glm::vec3, 4>& c, glm::vec2 localSize, float pixelScale, const std::string& s,
                        const text::TextStyle& style, const Color& color, bool bold) {
  text::Font* font = text::FontLibrary::Get("", bold);
  if (!font || s.empty() || color.a <= 0.f) return;
  text::TextStyle st = style;
  const auto scaled = [&](int pixels) {
    // Rounds to whole pixels and keeps the result between 1 and 300: 14 at a scale of 1.5 gives
    // 21, and 14 at 0.01 gives 1 rather than 0.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(pixels) * pixelScale)), 1, 300);
  };
  st.fontSize = scaled(style.fontSize);
  st.minSize = scaled(style.minSize);  // best fit limits are canvas units too
  st.maxSize = scaled(style.maxSize);
  const glm::vec2 size = localSize * pixelScale;
  const auto& layout = Layout(&c, *font, s, st, size);  // keyed by the caller's corner storage
  gpu::Texture& atlas = AtlasFor(*font);
  Begin(atlas.id(), true);
  // Glyphs are laid out in pixels and then divided by the box size, which turns them into the 0 to
  // 1 coordinates At expects. A box without width or height uses 0 here instead of dividing by
  // zero.
  const glm::vec2 inv(size.x > 0 ? 1.f / size.x : 0.f, size.y > 0 ? 1.f / size.y : 0.f);
  for (const auto& g : layout.glyphs) {
    const glm::vec2 a = g.min * inv, b = g.max * inv;
    const glm::vec3 p[4] = {At(c, a.x, a.y), At(c, a.x, b.y), At(c, b.x, b.y), At(c, b.x, a.y)};
    // The bottom corners take uvMax.y, since v grows downwards over a glyph in the atlas while the
    // quad's y grows upwards.
    const glm::vec2 uv[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], uv[i], color);
    batches_.back().count += 6;
  }
}

void UiPainter::AddTextGraphic(const Text& t, const std::array<glm::vec3, 4>& c, float pixelScale) {
  text::TextStyle st;
  st.fontSize = t.fontSize();
  st.alignX = AlignmentOnAxis(t.alignment(), 0);
  st.alignY = AlignmentOnAxis(t.alignment(), 1);
  st.lineSpacing = t.lineSpacing();
  st.bestFit = t.resizeTextForBestFit();
  st.maxSize = t.resizeTextMaxSize();
  // Keeps the lower best fit limit from exceeding the upper one.
  st.minSize = std::min(t.resizeTextMinSize(), st.maxSize);
  const bool bold = t.fontStyle() == FontStyle::Bold || t.fontStyle() == FontStyle::BoldAndItalic;
  // rect() can be dereferenced because BuildCanvas skips graphics without one. The corners go
  // through uncopied, as their address is the layout key.
  AddText(c, t.rect()->rect().size(), pixelScale, t.text(), st, t.color(), bold);
}

void UiPainter::AddWorldText(const WorldText& w) {
  if (w.text().empty()) return;
  text::Font* font = text::FontLibrary::Get(w.font());
  if (!font) return;
  text::TextStyle st;
  st.fontSize = w.fontSize();
  st.alignX = AlignmentOnAxis(w.anchor(), 0);
  st.alignY = AlignmentOnAxis(w.anchor(), 1);
  st.wrap = false;
  // Keyed by the component itself. There is no box to fit, so the glyph positions serve directly
  // as local coordinates instead of being divided by a size.
  const auto& layout = Layout(&w, *font, w.text(), st, {0, 0});
  gpu::Texture& atlas = AtlasFor(*font);
  Begin(atlas.id(), true);
  // With a character size of 1, a glyph 20 pixels high becomes 2 units high before the object's
  // own scale.
  const float unit = w.characterSize() * 0.1f;  // world units per glyph pixel
  const glm::mat4& m = w.transform().localToWorldMatrix();
  const auto P = [&](float x, float y) { return glm::vec3(m * glm::vec4(x * unit, y * unit, 0, 1)); };
  for (const auto& g : layout.glyphs) {
    const glm::vec3 p[4] = {P(g.min.x, g.min.y), P(g.min.x, g.max.y), P(g.max.x, g.max.y), P(g.max.x, g.min.y)};
    const glm::vec2 uv[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], uv[i], w.color());
    batches_.back().count += 6;
  }
}

void UiPainter::Flush(gpu::Device& device, gpu::Program& program, const glm::mat4& matrix, bool linearOut,
                      bool overlay) {
  if (overlay && overlayFrame_ != overlayUploaded_) {
    // Some canvas changed, came or went: gather them all again. Otherwise the buffer still
    // holds exactly this frame's triangles.
    Begin();
    for (const CanvasCache* cache : overlayCaches_) Append(*cache);
    overlayBuffer_.Upload(vertices_.data(), vertices_.size() * sizeof(float), true);
    // Remembered together with the batches, so a later frame with an equal list can draw from the
    // buffer as it stands.
    overlayUploaded_ = overlayFrame_;
    overlayBatches_ = batches_;
  } else if (!overlay && !vertices_.empty()) {
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(float), true);
  }
  const std::vector<Batch>& batches = overlay ? overlayBatches_ : batches_;
  if (!batches.empty()) {
    device.UseProgram(program.id());
    gpu::Program::Set(program.Uniform("uMatrix"), matrix);
    gpu::Program::Set(program.Uniform("uTexture"), 0);
    gpu::Program::Set(program.Uniform("uLinearOut"), linearOut ? 1 : 0);
    device.BindVertexArray(overlay ? overlayLayout_.id() : layout_.id());
    // Matches neither 0 nor 1, so the first batch drawn sets the uniform; after that it is written
    // only on a change.
    int alpha = -1;
    for (const Batch& b : batches) {
      if (b.count == 0) continue;
      device.BindTexture(0, b.texture);
      if (alpha != static_cast<int>(b.alpha)) {
        alpha = b.alpha;
        gpu::Program::Set(program.Uniform("uAlphaTexture"), alpha);
      }
      device.SetScissor(b.scissor);
      device.DrawTriangles(b.first, b.count);
    }
    // Removes the last batch's clip so it does not carry over to whatever the device draws next.
    device.SetScissor({});
  }
  if (overlay) {
    // These lists are gathered anew each frame; overlayUploaded_ stays, as it describes what the
    // buffer holds.
    overlayFrame_.clear();
    overlayCaches_.clear();
  }
  Begin();
}

void UiPainter::EndFrame() {
  // Drops what went unused since the last call, then clears the marks for the next frame. Anything
  // left out for a single frame is therefore built or laid out again when it returns.
  std::erase_if(canvases_, [](auto& kv) { return !kv.second.used; });
  for (auto& [k, v] : canvases_) v.used = false;
  std::erase_if(texts_, [](auto& kv) { return !kv.second.used; });
  for (auto& [k, v] : texts_) v.used = false;
}

}  // namespace engine
