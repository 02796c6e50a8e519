#pragma once
// Builds the interface's triangles from canvases' drawing lists and world text, in order, and
// draws them batched by texture and clip rectangle: consecutive quads that share both go out in
// one draw call. Images (simple, sliced, tiled, filled horizontally, vertically or radially),
// text through the glyph atlas, and plain coloured quads for the renderer's own overlays.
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
  // Everything the canvas shows, in its drawing order; overlay canvases clip scroll views.
  void AddCanvas(const Canvas& canvas, bool overlay);
  void AddWorldText(const WorldText& text);
  // Corners bottom-left, top-left, top-right, bottom-right; null texture is white.
  void AddQuad(const std::array<glm::vec3, 4>& corners, const Color& color, const gpu::Texture* texture = nullptr,
               glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
  // A string laid out in the given corners (pixels when drawn on the screen).
  void AddText(const std::array<glm::vec3, 4>& corners, glm::vec2 localSize, float pixelScale, const std::string& utf8,
               const text::TextStyle& style, const Color& color, bool bold = false);
  // Draws what was added with `matrix` and ends the batch list.
  void Flush(gpu::Device& device, gpu::Program& program, const glm::mat4& matrix, bool linearOut);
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
};

}  // namespace engine
