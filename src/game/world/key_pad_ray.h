#pragma once
// The player camera's aiming ray for keypads: a forward ray of rayLength that switches the
// crosshair to its highlighted form over a collider tagged "KeyPad", and on the "e" key opens
// that keypad's canvas and takes control from the player.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/fpkit/first_person_controller.h"

namespace vesk {

class KeyPadRay : public engine::Behaviour {
  VESK_TYPE(KeyPadRay, engine::Behaviour)

  static constexpr const char* kKeyPadTag = "KeyPad";

  engine::Ref<engine::GameObject> crosshairN;
  engine::Ref<engine::GameObject> crosshairH;
  engine::Ref<fpkit::FirstPersonController> FPSController;
  int layerMaskInteract = -1;
  int rayLength = 10;  // world units
  engine::Ref<engine::GameObject> rayCastedObj;  // the keypad last hit

  void DisableUI();
  void DisablePlayer();
  void EnablePlayer();

  void OnUpdate() override;

  static void RegisterType();
};

}  // namespace vesk
