#pragma once
// The handlers of a keypad panel's buttons: digits, enter, clear and close.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class KeyPad;
class KeyPadController;

class KeyController : public engine::Behaviour {
  VESK_TYPE(KeyController, engine::Behaviour)

  engine::Ref<KeyPad> keyPad;
  // The controller of this object, looked up on the first frame (or the first press before it).
  engine::Ref<KeyPadController> kpController;

  // `keyNumber` is the digit the button types (0 to 9).
  void KeyPressNum(int keyNumber);
  void KeyPressEnt();
  void KeyPressClr();
  void KeyPressClose();

  void OnStart() override;

  static void RegisterType();

 private:
  KeyPadController& Controller();
};

}  // namespace vesk
