#pragma once
// A memory puzzle on an on-screen dial pad: the pad plays a sequence of tones, each lighting one
// of its buttons, and the player presses the same buttons in the same order. Each passed round
// adds one random note; after the last round OnCodeCorrect is raised. A preset sequence (a code
// the player learns elsewhere) is not played back.
//
// Opened by a lock activator ("Activate" with itself) or, when `activator` is empty at creation,
// by itself. It tells the activator "Win", "Lose" or "DeactivateObject" after deactivateDelay.
// A failure keeps its text and disabled buttons until the pad hides (1 s later) or is opened
// again, so the player sees why it closed.
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kits/lockkit/lock_activator.h"

#include <string>
#include <vector>

namespace vesk {

class QeltDialPad : public engine::Behaviour {
  VESK_TYPE(QeltDialPad, engine::Behaviour)

  static constexpr float kBasePitch = 0.8f;   // dial 0
  static constexpr float kPitchStep = 0.05f;  // per further dial
  static constexpr double kPlaybackLead = 1.0;  // seconds of silence before a playback
  static constexpr double kHideDelay = 1.0;     // seconds from a failure to the pad hiding

  engine::Ref<lockkit::LockActivator> activator;
  // A button's index here is its dial number; the buttons are consecutive children of one
  // parent in this order, the first at child position 0. [at least one]
  std::vector<engine::Ref<engine::Button>> dialButtons;
  // Dial numbers to reproduce; may be preset in the scene.
  std::vector<int> sequence;
  int sequenceIndex = 0;
  float sequenceSpeed = 0.5f;  // seconds after each played note
  int rounds = 5;
  int roundsCount = 0;  // counted from 1
  int mistakesCount = 0;
  engine::Ref<engine::Text> screenText;  // optional
  bool showUserInput = false;
  bool fullInputBeforeCheck = false;
  std::string winMessage = "SUCCESS";
  std::string loseMessage = "FAIL";
  std::string roundMessage = "SEQUENCE ";
  float deactivateDelay = 1.f;  // seconds before the activator hears the outcome
  engine::Ref<engine::AudioClip> dialSound;
  engine::Ref<engine::AudioClip> winSound;   // optional
  engine::Ref<engine::AudioClip> loseSound;  // optional
  engine::Hook<> OnCodeCorrect;
  // The next press starts a fresh attempt at position 0.
  bool restSequence = false;

  // Tone pitch for dial number `dial` [>= 0].
  [[nodiscard]] static float PitchFor(int dial) { return kBasePitch + kPitchStep * static_cast<float>(dial); }

  // `activatorSource` may be null (then the previous activator is kept).
  void Activate(lockkit::LockActivator* activatorSource);
  void PressButton(engine::Button* sourceButton);
  void Deactivate();
  void AddNote();
  engine::Routine PlaySequence();
  void FailSequence();
  void ResetTimer();
  void Panel();

  void OnCreate() override;

  static void RegisterType();

 private:
  void SetButtonsInteractable(bool on);
  void Show(const std::string& text);
  void PlayTone(int dial);
  void PlayOnce(engine::AudioClip* clip);
  void PlayPadState(const char* state);
  void TellActivator(const char* method);
  // The part of ResetTimer that keeps a shown failure: mistakes cleared, restart flag set.
  void ResetAttempt();
};

}  // namespace vesk
