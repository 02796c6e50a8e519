#pragma once
// The start of play: remembers the root of the on-screen touch controls (which full-screen moments
// hide and show), and hands control to the player a tenth of a second of real time after play
// starts, whatever the time scale.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace vesk {

class VeskCore : public engine::Behaviour {
  VESK_TYPE(VeskCore, engine::Behaviour)
  static void RegisterType();

  static constexpr double kEnableDelay = 0.1;  // seconds of real time

  // Set on creation to the object two levels above the touch-control rig (any configured value
  // is replaced); empty when the scene has no rig or it does not sit that deep.
  engine::Ref<engine::GameObject> Controls;

  void StartGame();
  engine::Routine EnablePlayerRoutine();

  void OnCreate() override;
};

}  // namespace vesk
