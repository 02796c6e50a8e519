#pragma once
// Triangle mesh data (positions, normals, texture coordinates, indices), shared read-only by
// every renderer that shows it. Primitives are made once; OBJ files are read once per path.
#include "engine/render/primitive_type.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

class Mesh {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;      // one per vertex
  std::vector<glm::vec2> uv;           // one per vertex
  std::vector<std::uint32_t> indices;  // three per triangle, turning by the right-hand rule about the outward normal

  [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
  // Axis-aligned bounds in mesh space; zero for an empty mesh.
  [[nodiscard]] glm::vec3 boundsMin() const;
  [[nodiscard]] glm::vec3 boundsMax() const;

  // Null for PrimitiveType::None. `detail` 0 is the full mesh; 1 and 2 have fewer segments around
  // the axis and rings along it, for round primitives seen small (a box has one level only).
  static constexpr int kPrimitiveDetails = 3;
  [[nodiscard]] static std::shared_ptr<const Mesh> Primitive(PrimitiveType type, int detail = 0);
  // Sphere, capsule and cylinder: the primitives with more than one detail level.
  [[nodiscard]] static bool HasDetailLevels(PrimitiveType type);
  // Triangulated; faces without normals get flat ones. Null (logged with the reason) when the
  // file cannot be read or holds no triangles. Cached by path.
  [[nodiscard]] static std::shared_ptr<const Mesh> LoadObj(const std::filesystem::path& file);
};

}  // namespace engine
