#pragma once
// A door (or drawer) opened and closed through its animation controller's boolean "isClosed";
// the motion lives in the controller's states.
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class Door : public engine::Behaviour {
  VESK_TYPE(Door, engine::Behaviour)

  static constexpr const char* kClosedParameter = "isClosed";

  bool isClosed = true;
  engine::Ref<engine::Animator> animator;  // the one on this object, looked up on the first frame

  void Open();
  void Close();

  void OnStart() override;

  static void RegisterType();
};

}  // namespace vesk
