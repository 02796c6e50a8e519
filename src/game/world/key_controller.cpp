/*
 * Turns button presses into calls on the KeyPadController of the same object, which owns the entry
 * and the sounds. The close button also goes to the KeyPad, which hides the panel and gives
 * control back.
 */
#include "game/world/key_controller.h"

#include "engine/core/type_builder.h"
#include "game/world/key_pad.h"
#include "game/world/key_pad_controller.h"

namespace vesk {

void KeyController::RegisterType() {
  engine::Register<KeyController>()
      .Field("keyPad", &KeyController::keyPad)
      .Field("kpController", &KeyController::kpController)
      .Method("KeyPressNum", &KeyController::KeyPressNum)
      .Method("KeyPressEnt", &KeyController::KeyPressEnt)
      .Method("KeyPressClr", &KeyController::KeyPressClr)
      .Method("KeyPressClose", &KeyController::KeyPressClose);
}

void KeyController::OnStart() { kpController = GetComponent<KeyPadController>(); }

KeyPadController& KeyController::Controller() {
  // A press can reach a panel shown this frame, before its first frame has run.
  if (!kpController) kpController = GetComponent<KeyPadController>();
  return *kpController;
}

void KeyController::KeyPressNum(int keyNumber) {
  KeyPadController& c = Controller();
  c.SingleBeep();
  // The controller enforces the digit limit, so a digit past it still beeps but is not added.
  c.AppendDigit(keyNumber);
}

// No beep here: CheckCode plays the denied sound itself, and a right code plays none.
void KeyController::KeyPressEnt() { Controller().CheckCode(); }

void KeyController::KeyPressClr() {
  KeyPadController& c = Controller();
  c.SingleBeep();
  c.ClearEntry();
}

void KeyController::KeyPressClose() {
  Controller().SingleBeep();
  keyPad->ShowKeypadUI(false);
}

}  // namespace vesk
