#pragma once
// A loaded scene: an ordered list of root objects. A scene is "live" once activated; objects
// built into a scene that is not live stay inactive in the hierarchy until it is.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }  // -1 when not in the build list
  [[nodiscard]] const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  [[nodiscard]] bool isLive() const { return live_; }
  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] std::size_t rootCount() const { return roots_.size(); }
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;

  World* world_;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
