/*
 * Resolves slash-separated paths by descending one child name at a time, from a given object or
 * from the scene roots.
 */
#include "engine/anim/object_path.h"

#include "engine/core/world.h"

namespace engine {
namespace {

GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
  // The first live match wins; a later sibling of the same name is not tried.
  for (const auto& child : parent.children())
    if (child->name() == name && !child->isDestroyed()) return child.get();
  return nullptr;
}

GameObject* Walk(GameObject* at, std::string_view path) {
  while (at && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts and "." stay on the current object, so "Arm//Hand" equals "Arm/Hand".
    if (!part.empty() && part != ".") at = ChildNamed(*at, part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at;
}

}  // namespace

GameObject* ObjectPath::FindRelative(GameObject& root, std::string_view path) { return Walk(&root, path); }

GameObject* ObjectPath::Find(World& world, GameObject& from, std::string_view path) {
  if (path.empty() || path.front() != '/') return Walk(&from, path);
  path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Roots may share a name, so the search goes on until one of them also holds the rest of the
  // path.
  for (const auto& scene : world.scenes())
    for (const auto& root : scene->roots())
      if (root->name() == rootName && !root->isDestroyed())
        if (GameObject* found = Walk(root.get(), rest)) return found;
  return nullptr;
}

}  // namespace engine
