// Mesh::LoadObj on tinyobjloader.
#include "engine/core/log.h"
#include "engine/render/mesh.h"

#include <glm/geometric.hpp>
#include <map>
#include <tiny_obj_loader.h>

namespace engine {

// The cache key is the path exactly as passed, so two spellings of one file load two meshes. Only
// a successful load is stored; after a null result the next call parses the file again.
std::shared_ptr<const Mesh> Mesh::LoadObj(const std::filesystem::path& file) {
  static std::map<std::filesystem::path, std::shared_ptr<const Mesh>> cache;
  if (auto it = cache.find(file); it != cache.end()) return it->second;

  tinyobj::ObjReaderConfig config;
  config.triangulate = true;
  config.vertex_color = false;
  config.mtl_search_path = file.parent_path().string();
  tinyobj::ObjReader reader;
  if (!reader.ParseFromFile(file.string(), config)) {
    Log::Error("mesh {}: {}", file.string(), reader.Error().empty() ? "cannot be read" : reader.Error());
    return nullptr;
  }
  const tinyobj::attrib_t& a = reader.GetAttrib();
  auto mesh = std::make_shared<Mesh>();
  for (const tinyobj::shape_t& shape : reader.GetShapes()) {
    const auto& idx = shape.mesh.indices;
    // Triangulation makes each three indices one face. Corners are never shared: a quad becomes
    // two triangles with 6 vertices and indices 0 to 5, and vertices, normals and uv stay the same
    // length.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      glm::vec3 p[3];
      for (int k = 0; k < 3; ++k) {
        auto v = static_cast<std::size_t>(idx[i + static_cast<std::size_t>(k)].vertex_index);
        p[k] = {a.vertices[3 * v], a.vertices[3 * v + 1], a.vertices[3 * v + 2]};
      }
      // Stands in for corners that have no normal of their own. A face without area has a zero
      // cross product, which cannot be normalised, so it gets straight up.
      glm::vec3 flat = glm::cross(p[1] - p[0], p[2] - p[0]);
      flat = glm::length(flat) > 0 ? glm::normalize(flat) : glm::vec3(0, 1, 0);
      for (int k = 0; k < 3; ++k) {
        const tinyobj::index_t& ix = idx[i + static_cast<std::size_t>(k)];
        mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
        mesh->vertices.push_back(p[k]);
        // tinyobjloader marks an absent normal or texture coordinate with a negative index, so the
        // test comes before the cast to an unsigned type.
        if (ix.normal_index >= 0) {
          auto n = static_cast<std::size_t>(ix.normal_index);
          mesh->normals.push_back({a.normals[3 * n], a.normals[3 * n + 1], a.normals[3 * n + 2]});
        } else {
          mesh->normals.push_back(flat);
        }
        if (ix.texcoord_index >= 0) {
          auto t = static_cast<std::size_t>(ix.texcoord_index);
          mesh->uv.push_back({a.texcoords[2 * t], a.texcoords[2 * t + 1]});
        } else {
          mesh->uv.push_back({0.f, 0.f});
        }
      }
    }
  }
  if (mesh->indices.empty()) {
    Log::Error("mesh {}: holds no triangles", file.string());
    return nullptr;
  }
  cache[file] = mesh;
  return mesh;
}

}  // namespace engine
