#pragma once
// The curves of one clip tied to the objects and fields they drive under one animated object.
// Made when a state is entered; targets that vanish later are skipped.
#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

#include <glm/vec3.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;
struct FieldInfo;

class ClipBinding {
 public:
  // Unknown paths, types or fields are left out, and logged once per text in `warned`. With
  // `rootMotion`, the root's localPosition curve is kept apart for the animator to apply as motion.
  void Bind(GameObject& root, const AnimationClip& clip, bool rootMotion, std::unordered_set<std::string>& warned);
  void Clear();
  // Writes every bound field at `time` seconds of the clip.
  void Apply(float time) const;
  // The root's localPosition curve held back for root motion, or null.
  [[nodiscard]] const ClipCurve* rootPositionCurve() const { return rootPosition_; }

 private:
  struct Entry {
    const ClipCurve* curve;
    Ref<Object> target;  // a component, or the GameObject for "active"
    const FieldInfo* field;  // null for "active"
  };
  std::vector<Entry> entries_;
  const ClipCurve* rootPosition_ = nullptr;
};

}  // namespace engine
