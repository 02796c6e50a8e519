#pragma once
// Shows a mesh (a primitive, or an OBJ file under assets/) with a material. Data for the renderer.
#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {

class MeshRenderer : public Behaviour {
  VESK_TYPE(MeshRenderer, Behaviour)
  static void RegisterType();

  PrimitiveType primitive = PrimitiveType::None;
  std::string meshFile;  // OBJ path, relative to assets/ (or absolute); used when primitive is None
  Ref<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // The primitive or the loaded file; null when neither gives a mesh (the file error is logged once).
  [[nodiscard]] const std::shared_ptr<const Mesh>& mesh();
  // This renderer's own copy of the shared material, made on first use, so that changing it
  // (a scrolling offset) changes only this renderer. Null without a shared material.
  [[nodiscard]] Material* material();
  // What the renderer draws with: the own copy once made, else the shared material.
  [[nodiscard]] const Material* activeMaterial() const;

  // The world-space box around `mesh` drawn with this object's transform; kept until the
  // transform (or an ancestor) moves or another mesh is asked for.
  struct WorldBounds {
    glm::vec3 centre{0.f}, extent{0.f};
  };
  [[nodiscard]] const WorldBounds& worldBounds(const Mesh& mesh);

  // Folder relative mesh files are read from; defaults to the source tree's assets/.
  static void SetAssetRoot(std::filesystem::path root);
  [[nodiscard]] static const std::filesystem::path& assetRoot();

 private:
  std::shared_ptr<const Mesh> mesh_;
  PrimitiveType meshFor_ = PrimitiveType::None;
  std::string fileFor_;
  bool fileFailed_ = false;
  std::unique_ptr<Material> own_;
  WorldBounds bounds_;
  const Mesh* boundsMesh_ = nullptr;
  std::uint32_t boundsChanges_ = 0;
};

}  // namespace engine
