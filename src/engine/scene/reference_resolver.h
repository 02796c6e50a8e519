#pragma once
// Finds objects by path ("/A/B", "./C", "../D", "Name[1]" for the second sibling of that name)
// and completes what a build left pending: object and component references, hook bindings.
#include "engine/scene/build_session.h"

#include <string_view>

namespace engine {

class GameObject;

class ReferenceResolver {
 public:
  explicit ReferenceResolver(BuildSession& session) : s_(session) {}

  // The object `path` names in `scope`, or null with an error positioned at `at`.
  [[nodiscard]] GameObject* FindObject(const PathScope& scope, const DataNode& at, std::string_view path);

  // Resolves pending entries from `next` on, at most `maxCount` of them; true when none is left.
  bool Resolve(std::size_t& next, std::size_t maxCount);
  // Resolves and drops the entries written in `group`: a template's own paths resolve against
  // its tree as written, before the overrides of whoever uses it rename or move anything.
  void ResolveGroup(int group);

 private:
  void ResolveRef(const PendingRef& r);
  void ResolveBinding(const PendingBinding& b);
  bool ObjectArg(const PathScope& scope, const DataNode& n, const TypeInfo* want, Value& out);

  BuildSession& s_;
};

}  // namespace engine
