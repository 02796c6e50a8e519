#pragma once
// Writes the keys of one object entry onto a built object: tag, layer, active, transform,
// rect and components (added, or for overrides the first of that type, then their fields).
#include "engine/scene/build_session.h"

namespace engine {

class GameObject;

class ObjectWriter {
 public:
  explicit ObjectWriter(BuildSession& session) : s_(session) {}

  // `isOverride`: also name and rect, components are matched before being added, and fields
  // written again replace what the template gave.
  void Apply(GameObject& go, const DataNode& entry, const PathScope& scope, bool isOverride);
  // rect: {anchors: {min, max}, pivot, position, size} or any field of the rectangle type. A new
  // rectangle without `position` sits at its anchors; anchors that span an axis without `size`
  // fill it (the default size is for rectangles anchored to a point).
  void WriteRect(GameObject& go, const TypeInfo& type, const DataNode& map, const PathScope& scope, bool isOverride);

 private:
  void ApplyTransform(GameObject& go, const DataNode& map, const PathScope& scope);
  void ApplyComponents(GameObject& go, const DataNode& list, const PathScope& scope, bool isOverride);

  BuildSession& s_;
};

}  // namespace engine
