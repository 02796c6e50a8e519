#pragma once
// Builds the interface's triangles from canvases' drawing lists and world text, in order, and
// draws them batched by texture and clip rectangle: consecutive quads that share both go out in
// one draw call. Images (simple, sliced, tiled, filled horizontally, vertically or radially),
// text through the glyph atlas, and plain coloured quads for the renderer's own overlays.
// An overlay canvas's triangles are kept between frames and rebuilt only when one of its
// graphics changed what it shows (most interface frames repeat the last one); when no overlay
// changed, not even the upload is repeated.
#include "engine/gpu/buffer.h"
#include "engine/gpu/device.h"
#include "engine/gpu/texture.h"
#include "engine/gpu/vertex_array.h"
#include "engine/math/color.h"
#include "engine/text/text_layout.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Image;
class RenderAssets;
class Text;
class WorldText;
namespace gpu { class Program; }
namespace text { class Font; }

class UiPainter {
 public:
  explicit UiPainter(RenderAssets& assets);

  void Begin();
  // Everything the canvas shows, in its drawing order; overlay canvases clip scroll views and
  // are drawn only by a Flush with `overlay` set (nothing else may be added before it).
  void AddCanvas(const Canvas& canvas, bool overlay);
  // How many overlay canvases were built anew rather than reused since construction (tests).
  [[nodiscard]] std::uint64_t canvasRebuilds() const { return canvasRebuilds_; }
  void AddWorldText(const WorldText& text);
  // Corners bottom-left, top-left, top-right, bottom-right; null texture is white.
  void AddQuad(const std::array<glm::vec3, 4>& corners, const Color& color, const gpu::Texture* texture = nullptr,
               glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
  // A string laid out in the given corners (pixels when drawn on the screen).
  void AddText(const std::array<glm::vec3, 4>& corners, glm::vec2 localSize, float pixelScale, const std::string& utf8,
               const text::TextStyle& style, const Color& color, bool bold = false);
  // Draws what was added with `matrix` and ends the batch list. `overlay`: the screen's
  // interface, drawn from a buffer of its own that is rewritten only when its canvases changed.
  void Flush(gpu::Device& device, gpu::Program& program, const glm::mat4& matrix, bool linearOut,
             bool overlay = false);
  // Drops the layouts of texts not drawn this frame (destroyed widgets).
  void EndFrame();
  [[nodiscard]] bool empty() const { return vertices_.empty(); }

 private:
  struct Batch {
    unsigned texture = 0;
    bool alpha = false;
    gpu::Rect scissor;
    int first = 0, count = 0;
  };
  struct CachedText {
    std::string text;
    text::TextStyle style;
    glm::vec2 size{0.f};
    std::uint64_t atlasVersion = 0;
    text::Font* font = nullptr;
    text::TextLayoutResult layout;
    bool used = true;
  };
  // What a graphic showed when its canvas was last built: the same again draws the same.
  struct GraphicKey {
    const Graphic* graphic = nullptr;
    std::array<glm::vec3, 4> corners{};
    Color color;
    gpu::Rect scissor;
    int kind = 0;  // 1 image, 2 text
    std::string content;  // sprite or text
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    float f = 0, g = 0;
  };
  struct CanvasCache {
    std::vector<GraphicKey> keys;
    float scale = 0;
    std::uint64_t atlasVersions[2] = {0, 0};
    std::vector<float> vertices;
    std::vector<Batch> batches;  // `first` counts from the start of `vertices`
    std::vector<const void*> texts;  // layouts this canvas uses
    std::uint64_t generation = 0;
    bool used = false;
  };
  static void FillKey(GraphicKey& k, const Graphic& g, const std::array<glm::vec3, 4>& corners, const gpu::Rect& clip);
  static bool KeyMatches(const GraphicKey& k, const Graphic& g, const std::array<glm::vec3, 4>& corners,
                         const gpu::Rect& clip);
  void BuildCanvas(const Canvas& canvas, bool overlay, bool clipping);
  void Append(const CanvasCache& cache);
  void AddSolid(const std::array<glm::vec3, 4>& corners, const Color& color, gpu::Texture& atlas);
  void AddImage(const Image& image, const std::array<glm::vec3, 4>& corners);
  void AddTextGraphic(const Text& text, const std::array<glm::vec3, 4>& corners, float pixelScale);
  void Vertex(glm::vec3 p, glm::vec2 uv, const Color& c);
  void Begin(unsigned texture, bool alpha);
  const text::TextLayoutResult& Layout(const void* key, text::Font& font, const std::string& s,
                                       const text::TextStyle& style, glm::vec2 size);
  gpu::Texture& AtlasFor(text::Font& font);

  RenderAssets& assets_;
  std::vector<float> vertices_;
  std::vector<Batch> batches_;
  gpu::Rect scissor_;
  gpu::Buffer buffer_{gpu::BufferKind::Vertex};
  gpu::VertexArray layout_;
  std::unordered_map<const void*, CachedText> texts_;
  std::unordered_map<text::Font*, std::pair<std::unique_ptr<gpu::Texture>, std::uint64_t>> atlases_;
  std::unordered_map<const Canvas*, CanvasCache> canvases_;
  std::vector<const void*>* recordTexts_ = nullptr;  // while a cached canvas is built
  // This frame's overlay canvases (and the versions of their triangles), appended at Flush;
  // what the overlay buffer holds, drawn by overlayBatches_.
  std::vector<std::pair<const Canvas*, std::uint64_t>> overlayFrame_, overlayUploaded_;
  std::vector<const CanvasCache*> overlayCaches_;
  std::vector<Batch> overlayBatches_;
  std::uint64_t canvasRebuilds_ = 0;
  gpu::Buffer overlayBuffer_{gpu::BufferKind::Vertex};
  gpu::VertexArray overlayLayout_;
};

}  // namespace engine
