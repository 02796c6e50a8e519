#pragma once
// Synchronous loading: builds a whole scene file or a template instance at once, then activates
// it. A file with errors is refused whole: nothing of it stays, and the running scenes are
// untouched. Asynchronous loads and scene switching go through SceneManager.
#include "engine/scene/scene_preparer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;
class GameObject;
class Scene;
class Template;
class World;

class SceneLoader {
 public:
  SceneLoader() = delete;
  struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };

  // Builds `prepared` into a new scene that is not live yet; null (and the scene removed) on errors.
  // Running out of memory while reading or building is such an error (OutOfMemory), never a throw.
  [[nodiscard]] static Scene* Build(World& world, AssetDatabase& assets, const PreparedScene& prepared, std::string name,
                                    int buildIndex, LoadErrors& errors);
  // Reads a scene file (relative to the asset root), builds it and activates it beside the running scenes.
  [[nodiscard]] static Scene* Load(World& world, const std::string& path, LoadErrors& errors, std::string name = {},
                                   int buildIndex = -1);
  // The same from text; `file` names it in errors. Templates and assets it names load from the asset root.
  [[nodiscard]] static Scene* LoadText(World& world, std::string_view yaml, std::string file, LoadErrors& errors);

  // A new instance of the template under `parent` (or at the root of the parent's or the active scene),
  // activated at once when its place is live. Null on errors, which are logged and copied to `errors`.
  static GameObject* Instantiate(const Template& t, GameObject* parent = nullptr, LoadErrors* errors = nullptr);
  static GameObject* Instantiate(World& world, std::string_view templatePath, GameObject* parent = nullptr,
                                 LoadErrors* errors = nullptr);
  // The same placed at a world `position` and `rotation` before it is activated, so that its
  // OnCreate and OnEnable already see where it is.
  static GameObject* Instantiate(const Template& t, GameObject* parent, glm::vec3 position, glm::quat rotation,
                                 LoadErrors* errors = nullptr);

  // A copy of a live object's tree (see ObjectCopier), activated like a template instance. Under
  // `parent` it keeps the original's local pose; at the root, its world pose.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // The same at a world `position` and `rotation`, placed before it is activated.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent, glm::vec3 position,
                                 glm::quat rotation);

  // Activates a built scene; out of memory, it is unloaded again with an error (null).
  [[nodiscard]] static Scene* Activate(World& world, Scene& scene, LoadErrors& errors);
  // The error of a load that ran out of memory.
  [[nodiscard]] static LoadError OutOfMemory(const std::string& file);

 private:
  static GameObject* InstantiateAt(const Template& t, GameObject* parent, const Pose* pose, LoadErrors* errors);
  static GameObject* CopyAt(const GameObject& original, GameObject* parent, const Pose* pose);
};

}  // namespace engine
