#pragma once
// GPU copies of what the renderer draws, made on first use and kept for the run: meshes (vertex
// and index buffers with a vertex layout that also takes per-instance matrices) and textures by
// asset path. A texture that cannot be read is the placeholder checker, with one logged error.
#include "engine/gpu/buffer.h"
#include "engine/gpu/texture.h"
#include "engine/gpu/vertex_array.h"
#include "engine/render/mesh.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct GpuMesh {
  gpu::Buffer vertices{gpu::BufferKind::Vertex};
  gpu::Buffer indices{gpu::BufferKind::Index};
  gpu::VertexArray layout;
  int indexCount = 0;
  std::shared_ptr<const Mesh> source;  // keeps the cache key alive
};

class RenderAssets {
 public:
  static constexpr unsigned kInstanceLocation = 3;  // a mat4 over locations 3..6

  // Folders a texture path is looked up in, in order (the asset folder, then built assets).
  RenderAssets(std::filesystem::path assetRoot, std::filesystem::path builtRoot);

  // `instances` feeds the per-instance matrices (re-aimed per batch).
  [[nodiscard]] GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh, const gpu::Buffer& instances);
  // sRGB colour texture with mipmaps; "" gives white.
  [[nodiscard]] gpu::Texture& TextureFor(const std::string& path);
  // A UI sprite by name: textures/ui/<name>.png, else the name as a path; null when neither
  // exists (logged once), so the image draws as its colour alone.
  [[nodiscard]] gpu::Texture* SpriteFor(const std::string& name);
  [[nodiscard]] gpu::Texture& white() { return *white_; }
  [[nodiscard]] gpu::Texture& placeholder() { return *placeholder_; }
  [[nodiscard]] std::filesystem::path Resolve(const std::string& path) const;

 private:
  std::filesystem::path assetRoot_, builtRoot_;
  std::map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::map<std::string, std::unique_ptr<gpu::Texture>> textures_;  // null entry: use placeholder
  std::map<std::string, std::unique_ptr<gpu::Texture>> sprites_;   // null entry: none
  std::unique_ptr<gpu::Texture> white_, placeholder_;
};

}  // namespace engine
