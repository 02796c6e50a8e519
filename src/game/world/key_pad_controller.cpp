/*
 * Builds an entry digit by digit in a text field and compares it with the valid code. The text,
 * digitCount_ and showingFailure_ together describe the entry: a failed check puts a message in
 * the field, and the flag tells the next digit to clear it first. A right code closes the panel
 * and raises the hook.
 */
#include "game/world/key_pad_controller.h"

#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/world/key_pad.h"
#include "game/world/valid_code_projector.h"

namespace vesk {

void KeyPadController::RegisterType() {
  using C = KeyPadController;
  engine::Register<C>()
      .Field("validCode", &C::validCode)
      .Field("autoGenerate", &C::autoGenerate)
      .Field("characterLim", &C::characterLim)
      .Field("codeText", &C::codeText)
      .Field("KeyPad", &C::KeyPad)
      .Field("onSuccessEvent", &C::onSuccessEvent)
      .Field("keypadModel", &C::keypadModel)
      .Field("beep", &C::beep)
      .Field("denied", &C::denied)
      .Field("mainAudio", &C::mainAudio)
      .Method("SingleBeep", &C::SingleBeep)
      .Method("GenerateCode", &C::GenerateCode)
      .Method("CheckCode", &C::CheckCode)
      .Method("GetValidCode", &C::GetValidCode);
}

void KeyPadController::OnCreate() { onSuccessEvent.SetLabel(path() + " KeyPadController.onSuccessEvent"); }

void KeyPadController::OnStart() {
  mainAudio = GetComponent<engine::AudioSource>();
  if (autoGenerate) {
    GenerateCode();
    // Clues enabled before this first frame showed the old code; show the new one.
    for (ValidCodeProjector* p : world().FindObjectsOfType<ValidCodeProjector>(true))
      if (p->keyPadController.get() == this && p->isActiveAndEnabled()) p->UpdateUI();
  }
  // These three are reset together because AppendDigit trusts the count, not the length of the
  // text.
  codeText->SetText("");
  digitCount_ = 0;
  showingFailure_ = false;
}

void KeyPadController::SingleBeep() { PlayQuiet(beep.get()); }

void KeyPadController::GenerateCode() {
  std::string code;
  // A drawn 7 added to '0' gives the character '7'; building text keeps leading zeros.
  for (int i = 0; i < characterLim; ++i) code += static_cast<char>('0' + engine::Random::Range(0, 9));
  validCode = std::move(code);
}

void KeyPadController::AppendDigit(int keyNumber) {
  // Without this the digit would be appended to the failure message.
  if (showingFailure_) ClearEntry();
  // With characterLim 4, a count of 4 exceeds 3, so a fifth digit is dropped.
  if (digitCount_ > characterLim - 1) return;
  ++digitCount_;
  codeText->SetText(codeText->text() + std::to_string(keyNumber));
}

void KeyPadController::ClearEntry() {
  digitCount_ = 0;
  showingFailure_ = false;
  codeText->SetText("");
}

void KeyPadController::CheckCode() {
  // Compared as text, so 0042 and 42 differ.
  if (codeText->text() == validCode) {
    // KeyPadRay reacts only to objects tagged "KeyPad", so it ignores the model once it is
    // retagged.
    keypadModel->SetTag("Untagged");
    KeyPad->ShowKeypadUI(false);
    // Raised after the panel has closed, so a listener that disables the player is not overridden
    // by the closing.
    onSuccessEvent.Invoke();
    return;
  }
  PlayQuiet(denied.get());
  codeText->SetText(kInvalidText);
  showingFailure_ = true;
}

void KeyPadController::PlayQuiet(engine::AudioClip* clip) {
  if (clip) mainAudio->PlayOneShot(clip, kVolumeScale);
}

}  // namespace vesk
