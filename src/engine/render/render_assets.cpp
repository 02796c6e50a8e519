/*
 * Turns meshes and asset paths into GPU objects on first request and returns the stored ones
 * afterwards. Failed texture loads are stored too, as null entries, so a missing file is neither
 * retried nor logged each frame. Nothing is removed from the maps here, so returned references and
 * pointers hold as long as this object.
 */
#include "engine/render/render_assets.h"

#include "engine/core/log.h"

#include <vector>

namespace engine {

RenderAssets::RenderAssets(std::filesystem::path assetRoot, std::filesystem::path builtRoot)
    : assetRoot_(std::move(assetRoot)), builtRoot_(std::move(builtRoot)) {
  const unsigned char px[4] = {255, 255, 255, 255};
  white_ = gpu::Texture::Create(1, 1, gpu::TextureFormat::Rgba8, px, {false, true, true});
  placeholder_ = gpu::Texture::Placeholder();
}

GpuMesh& RenderAssets::MeshFor(const std::shared_ptr<const Mesh>& mesh, const gpu::Buffer& instances) {
  // Keyed by address. The entry's `source` shares ownership of the mesh, so the address cannot be
  // reused by another mesh while the entry exists. Later changes to the mesh's data are not
  // uploaded.
  auto& slot = meshes_[mesh.get()];
  if (slot) return *slot;
  slot = std::make_unique<GpuMesh>();
  slot->source = mesh;
  const std::size_t n = mesh->vertices.size();
  std::vector<float> v;
  v.reserve(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 p = mesh->vertices[i];
    // Short or absent normals and uv are filled in, so each vertex has its full 8 floats.
    const glm::vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0);
    v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
  }
  slot->vertices.Upload(v.data(), v.size() * sizeof(float), false);
  slot->indices.Upload(mesh->indices.data(), mesh->indices.size() * sizeof(std::uint32_t), false);
  slot->indexCount = static_cast<int>(mesh->indices.size());
  // Interleaved position, normal, uv: 32 bytes a vertex with offsets 0, 12 and 24, so vertex 1
  // starts at byte 32.
  constexpr std::size_t stride = 8 * sizeof(float);
  slot->layout.SetAttribute(slot->vertices, {0, 3, gpu::AttributeType::Float, false, stride, 0});
  slot->layout.SetAttribute(slot->vertices, {1, 3, gpu::AttributeType::Float, false, stride, 3 * sizeof(float)});
  slot->layout.SetAttribute(slot->vertices, {2, 2, gpu::AttributeType::Float, false, stride, 6 * sizeof(float)});
  // Set only when the entry is made; a later call with another buffer returns the layout as it is.
  // DrawBatches therefore re-aims the matrices before each draw.
  slot->layout.SetInstanceMatrix(instances, kInstanceLocation, 16 * sizeof(float), 0);
  slot->layout.SetIndices(slot->indices);
  return *slot;
}

std::filesystem::path RenderAssets::Resolve(const std::string& path) const {
  const std::filesystem::path p(path);
  if (p.is_absolute()) return p;
  std::error_code ec;
  if (std::filesystem::exists(assetRoot_ / p, ec)) return assetRoot_ / p;
  // Returned without a check that it exists, so the loader reports the failure.
  return builtRoot_ / p;
}

gpu::Texture& RenderAssets::TextureFor(const std::string& path) {
  if (path.empty()) return *white_;
  auto it = textures_.find(path);
  if (it == textures_.end()) {
    std::string error;
    auto t = gpu::Texture::Load(Resolve(path), true, error);
    if (!t) Log::Error("texture '{}' cannot be loaded ({}); drawing a placeholder", path, error);
    it = textures_.emplace(path, std::move(t)).first;
  }
  return it->second ? *it->second : *placeholder_;
}

gpu::Texture* RenderAssets::SpriteFor(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    std::string error;
    std::error_code ec;
    // Built sprites come before the asset folder here, the reverse of Resolve. The fallback takes
    // the name as it stands, without adding .png.
    std::filesystem::path file = builtRoot_ / "textures" / "ui" / (name + ".png");
    if (!std::filesystem::exists(file, ec)) file = Resolve(name);
    auto t = gpu::Texture::Load(file, true, error, {true, false, false});
    if (!t) Log::Warning("sprite '{}' not found; drawing its colour only", name);
    it = sprites_.emplace(name, std::move(t)).first;
  }
  return it->second.get();
}

}  // namespace engine
