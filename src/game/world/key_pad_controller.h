#pragma once
// Holds and checks a keypad's code, plays its key sounds and raises onSuccessEvent when the
// right code is entered. The code is set in the scene or, with autoGenerate, drawn on the first
// frame as characterLim random digits (leading zeros allowed).
//
// The digits typed so far are counted here, not in the entry field's character limit, so that
// "Invalid Code" shows whole; the next digit or a clear starts a fresh entry after it.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "engine/ui/input_field.h"

#include <string>

namespace vesk {

class KeyPad;

class KeyPadController : public engine::Behaviour {
  VESK_TYPE(KeyPadController, engine::Behaviour)

  static constexpr float kVolumeScale = 0.2f;
  static constexpr const char* kInvalidText = "Invalid Code";

  std::string validCode;
  bool autoGenerate = false;
  // Length of a generated code and the most digits an entry takes.
  int characterLim = 4;
  engine::Ref<engine::InputField> codeText;
  // The panel switcher closed on success (the field keeps the class's own name).
  engine::Ref<vesk::KeyPad> KeyPad;
  engine::Hook<> onSuccessEvent;
  engine::Ref<engine::GameObject> keypadModel;  // loses its "KeyPad" tag on success
  engine::Ref<engine::AudioClip> beep;
  engine::Ref<engine::AudioClip> denied;
  engine::Ref<engine::AudioSource> mainAudio;  // looked up on the first frame

  void SingleBeep();
  void GenerateCode();
  void CheckCode();
  // Not const: scene bindings take plain member functions.
  [[nodiscard]] std::string GetValidCode() { return validCode; }

  // The entry, as the panel's buttons drive it. A digit beyond characterLim is ignored.
  void AppendDigit(int keyNumber);
  void ClearEntry();
  [[nodiscard]] int digitCount() const { return digitCount_; }

  void OnCreate() override;
  void OnStart() override;

  static void RegisterType();

 private:
  void PlayQuiet(engine::AudioClip* clip);
  int digitCount_ = 0;
  bool showingFailure_ = false;
};

}  // namespace vesk
