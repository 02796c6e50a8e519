#pragma once
// Copies a live object tree the way a template instance is built: a fresh object for each one
// of the original (name, tag, layer, own active flag, transform, children), a fresh component for
// each of its components with every registered field copied, and references that point inside
// the original tree pointed at the matching part of the copy (hook bindings too). Fields that are
// not registered are not copied: the copy is what a scene file could have written.
#include <string>

namespace engine {

class GameObject;
class Scene;

class ObjectCopier {
 public:
  ObjectCopier() = delete;

  // The copy, built under `holder` (which must be inactive, so that nothing of the copy runs
  // before every field is set). Components whose type cannot be made are left out and named in
  // `skipped`.
  static GameObject& Copy(const GameObject& original, GameObject& holder, std::string& skipped);
};

}  // namespace engine
