#pragma once
// Finding animated and sequenced objects by path, inactive ones included (activation tracks
// and clips often target objects that are switched off).
#include <string_view>

namespace engine {

class GameObject;
class World;

class ObjectPath {
 public:
  ObjectPath() = delete;
  // "" or "." is `root` itself; "Arm/Hand" (or "./Arm/Hand") walks children by name.
  [[nodiscard]] static GameObject* FindRelative(GameObject& root, std::string_view path);
  // "/Root/Child" searches every scene of the world from its roots; anything else is relative.
  [[nodiscard]] static GameObject* Find(World& world, GameObject& from, std::string_view path);
};

}  // namespace engine
