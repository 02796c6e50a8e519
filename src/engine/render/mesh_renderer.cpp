/*
 * Works out the mesh, material and world box of a rendered object, making each when asked and
 * keeping it. The fields that choose the mesh can change at any time, so mesh() compares them with
 * what the kept one was made from.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

#include <glm/glm.hpp>

namespace engine {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = std::filesystem::path(VESK_SOURCE_DIR) / "assets";
  return root;
}

}  // namespace

// A mesh already loaded stays; only later loads of relative paths use the new root.
void MeshRenderer::SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& MeshRenderer::assetRoot() { return Root(); }

const std::shared_ptr<const Mesh>& MeshRenderer::mesh() {
  if (primitive != PrimitiveType::None) {
    if (meshFor_ != primitive || !mesh_) {
      mesh_ = Mesh::Primitive(primitive);
      meshFor_ = primitive;
    }
    return mesh_;
  }
  if (meshFile.empty()) {
    // The function returns a reference, so the empty result must outlive the call.
    static const std::shared_ptr<const Mesh> none;
    return none;
  }
  // A new path, or a switch from a primitive, drops the old mesh and allows one fresh load.
  if (meshFor_ != PrimitiveType::None || fileFor_ != meshFile) {
    meshFor_ = PrimitiveType::None;
    fileFor_ = meshFile;
    fileFailed_ = false;
    mesh_.reset();
  }
  if (!mesh_ && !fileFailed_) {
    std::filesystem::path file(meshFile);
    mesh_ = Mesh::LoadObj(file.is_absolute() ? file : Root() / file);
    // Remembered so that a bad file is not read again on each call.
    fileFailed_ = !mesh_;
  }
  return mesh_;
}

Material* MeshRenderer::material() {
  if (!own_) {
    const Material* shared = sharedMaterial.get();
    if (!shared) return nullptr;
    // From here on the object has its own copy, and later changes to sharedMaterial no longer
    // reach it.
    own_ = shared->Clone();
  }
  return own_.get();
}

const MeshRenderer::WorldBounds& MeshRenderer::worldBounds(const Mesh& mesh) {
  const glm::mat4& m = transform().localToWorldMatrix();  // first: reading it settles the count
  const std::uint32_t changes = transform().changeCount();
  if (boundsMesh_ == &mesh && boundsChanges_ == changes) return bounds_;
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  bounds_.centre = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1));
  // Absolute axes give the world box around the turned one: half extents of 0.5 turned 45 degrees
  // about one axis become 0.71 along the other two.
  const glm::mat3 a(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
  bounds_.extent = a * ((hi - lo) * 0.5f);
  boundsMesh_ = &mesh;
  boundsChanges_ = changes;
  return bounds_;
}

// Unlike material(), this never makes a copy.
const Material* MeshRenderer::activeMaterial() const { return own_ ? own_.get() : sharedMaterial.get(); }

void MeshRenderer::RegisterType() {
  Register<MeshRenderer>()
      .Field("primitive", &MeshRenderer::primitive)
      .Field("meshFile", &MeshRenderer::meshFile)
      .Field("material", &MeshRenderer::sharedMaterial)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
