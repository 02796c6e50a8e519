/*
 * Plays a growing sequence of tones and judges the player's presses against it. Activate opens the
 * pad, AddNote appends a note and starts PlaySequence, and PressButton moves sequenceIndex along
 * until the sequence is complete, which leads to another round, the win or FailSequence. Buttons
 * are disabled during playback and after a failure. Outcomes go to the activator as delayed calls,
 * and restSequence carries the need for a restart over to the next press.
 */
#include "game/world/qelt_dial_pad.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/ui/event_system.h"

namespace vesk {

// Panel and PlaySequence are also started by name inside this class, through Invoke and
// StartRoutine, so these strings must match the ones used there.
void QeltDialPad::RegisterType() {
  engine::Register<QeltDialPad>()
      .Field("activator", &QeltDialPad::activator)
      .Field("dialButtons", &QeltDialPad::dialButtons)
      .Field("sequence", &QeltDialPad::sequence)
      .Field("sequenceIndex", &QeltDialPad::sequenceIndex)
      .Field("sequenceSpeed", &QeltDialPad::sequenceSpeed)
      .Field("rounds", &QeltDialPad::rounds)
      .Field("roundsCount", &QeltDialPad::roundsCount)
      .Field("mistakesCount", &QeltDialPad::mistakesCount)
      .Field("screenText", &QeltDialPad::screenText)
      .Field("showUserInput", &QeltDialPad::showUserInput)
      .Field("fullInputBeforeCheck", &QeltDialPad::fullInputBeforeCheck)
      .Field("winMessage", &QeltDialPad::winMessage)
      .Field("loseMessage", &QeltDialPad::loseMessage)
      .Field("roundMessage", &QeltDialPad::roundMessage)
      .Field("deactivateDelay", &QeltDialPad::deactivateDelay)
      .Field("dialSound", &QeltDialPad::dialSound)
      .Field("winSound", &QeltDialPad::winSound)
      .Field("loseSound", &QeltDialPad::loseSound)
      .Field("OnCodeCorrect", &QeltDialPad::OnCodeCorrect)
      .Field("restSequence", &QeltDialPad::restSequence)
      .Method("Activate", &QeltDialPad::Activate)
      .Method("PressButton", &QeltDialPad::PressButton)
      .Method("Deactivate", &QeltDialPad::Deactivate)
      .Method("AddNote", &QeltDialPad::AddNote)
      .Method("FailSequence", &QeltDialPad::FailSequence)
      .Method("ResetTimer", &QeltDialPad::ResetTimer)
      .Method("Panel", &QeltDialPad::Panel)
      .Routine("PlaySequence", &QeltDialPad::PlaySequence);
}

void QeltDialPad::OnCreate() {
  OnCodeCorrect.SetLabel(path() + " QeltDialPad.OnCodeCorrect");
  if (!activator) Activate(nullptr);
}

void QeltDialPad::Activate(lockkit::LockActivator* activatorSource) {
  if (activatorSource) activator = activatorSource;
  roundsCount = 1;
  mistakesCount = 0;
  // A filled sequence, whether preset or left from an earlier opening, is kept and not played. An
  // empty one gets its first note, and playback enables the buttons when it ends.
  if (!sequence.empty()) {
    SetButtonsInteractable(true);
  } else {
    SetButtonsInteractable(false);
    AddNote();
  }
  // An empty sequence has received its first note by now, so with the default texts and rounds = 5
  // the screen reads "SEQUENCE 1".
  if (screenText) Show(rounds <= 1 ? roundMessage : roundMessage + std::to_string(sequence.size()));
}

void QeltDialPad::AddNote() {
  const int last = static_cast<int>(dialButtons.size()) - 1;
  // Without buttons last is -1; the clamp keeps the upper bound from falling below the lower one.
  sequence.push_back(engine::Random::Range(0, last < 0 ? 0 : last));
  StartRoutine("PlaySequence");
}

engine::Routine QeltDialPad::PlaySequence() {
  if (auto* events = engine::EventSystem::Current()) events->ClearSelection();
  SetButtonsInteractable(false);
  co_await engine::Seconds(kPlaybackLead);
  if (screenText) Show(roundMessage);
  const std::vector<int> notes = sequence;  // as it is now: a press cannot change it meanwhile
  for (int d : notes) {
    PlayTone(d);
    co_await engine::Seconds(sequenceSpeed);
  }
  SetButtonsInteractable(true);
  // The selection was cleared before playback; handing it to dial 0 lets keyboard or gamepad
  // navigation start there again.
  if (auto* events = engine::EventSystem::Current(); events && !dialButtons.empty() && dialButtons[0])
    events->SetSelected(&dialButtons[0]->gameObject());
}

// The steps run in the order sound, restart, echo, judge, so a press on the dial row is heard even
// when there is nothing left to judge.
void QeltDialPad::PressButton(engine::Button* sourceButton) {
  if (!sourceButton) return;
  const int d = static_cast<int>(sourceButton->gameObject().GetSiblingIndex());
  // A button outside the dial row has no note to judge.
  if (d >= static_cast<int>(dialButtons.size())) return;
  PlayTone(d);
  // A restart left pending by a failure or reset is carried out here, before the echo, because
  // position 0 is what clears the old text.
  if (restSequence) {
    sequenceIndex = 0;
    restSequence = false;
  }
  if (showUserInput && screenText) {
    if (auto* label = sourceButton->gameObject().GetComponentInChildren<engine::Text>(); label) {
      // The first press wipes the round or failure message, so that the labels of the pressed
      // buttons add up on an empty screen.
      if (sequenceIndex == 0) Show("");
      Show(screenText->text() + label->text());
    }
  }
  // After the whole sequence was entered (success still on screen) a press only sounds.
  if (sequenceIndex < 0 || sequenceIndex >= static_cast<int>(sequence.size())) return;

  if (sequence[static_cast<std::size_t>(sequenceIndex)] == d) {
    ++sequenceIndex;
  } else {
    // With fullInputBeforeCheck a wrong press still advances and the mistake shows only at the
    // end: for sequence 2, 5, 1 and presses 2, 4, 1, mistakesCount becomes 1 and the third press
    // fails.
    ++mistakesCount;
    if (!fullInputBeforeCheck) {
      FailSequence();
      // FailSequence has already put sequenceIndex back to 0; going on would raise it to 1.
      return;
    }
    ++sequenceIndex;
  }
  if (sequenceIndex < static_cast<int>(sequence.size())) return;

  if (mistakesCount > 0) {
    FailSequence();
  } else if (roundsCount < rounds) {
    // With rounds = 5 this branch runs for roundsCount 1 to 4, and the fifth complete entry wins.
    // The index returns to 0 because a round asks for the whole sequence, not just the new note.
    ++roundsCount;
    sequenceIndex = 0;
    AddNote();
  } else {
    // sequenceIndex stays at sequence.size(), which is what makes later presses stop at the range
    // check above.
    if (screenText) Show(winMessage);
    PlayPadState("Win");
    TellActivator("Win");
    PlayOnce(winSound.get());
    if (auto* events = engine::EventSystem::Current()) events->ClearSelection();
    OnCodeCorrect.Invoke();
  }
}

void QeltDialPad::FailSequence() {
  sequenceIndex = 0;
  PlayPadState("Fail");
  TellActivator("Lose");
  PlayOnce(loseSound.get());
  if (auto* events = engine::EventSystem::Current()) events->ClearSelection();
  if (screenText) Show(loseMessage);
  SetButtonsInteractable(false);
  // Calling ResetTimer here would replace loseMessage with roundMessage and enable the buttons
  // again.
  ResetAttempt();
  Invoke("Panel", kHideDelay);
}

void QeltDialPad::ResetAttempt() {
  mistakesCount = 0;
  restSequence = true;
}

void QeltDialPad::ResetTimer() {
  ResetAttempt();
  if (screenText) Show(roundMessage);
  SetButtonsInteractable(true);
}

void QeltDialPad::Panel() { gameObject().SetActive(false); }

void QeltDialPad::Deactivate() {
  // A pad with two or more rounds forgets its notes, so the next Activate begins with one new
  // note; with fewer rounds the code stays for another try.
  if (!sequence.empty() && rounds >= 2) sequence.clear();
  sequenceIndex = 0;
  PlayPadState("Deactivate");
  TellActivator("DeactivateObject");
  ResetTimer();
}

void QeltDialPad::SetButtonsInteractable(bool on) {
  for (const auto& b : dialButtons)
    if (engine::Button* button = b.get()) button->SetInteractable(on);
}

// Dereferences screenText without a test, so callers check it first.
void QeltDialPad::Show(const std::string& text) { screenText->SetText(text); }

void QeltDialPad::PlayTone(int dial) {
  engine::Ref<engine::AudioSource> source(GetComponent<engine::AudioSource>());
  source->SetPitch(PitchFor(dial));
  PlayOnce(dialSound.get());
  // A dial outside dialButtons makes at() throw std::out_of_range; a negative one does too, since
  // the cast turns it into a huge index.
  engine::Ref<engine::Button> button = dialButtons.at(static_cast<std::size_t>(dial));
  engine::Ref<engine::Animator>(button->GetComponent<engine::Animator>())->Play("ButtonPress");
}

// A null clip or a missing audio source makes this do nothing, which is how the optional sounds
// can be left unset.
void QeltDialPad::PlayOnce(engine::AudioClip* clip) {
  auto* source = GetComponent<engine::AudioSource>();
  if (clip && source) source->PlayOneShot(clip);
}

void QeltDialPad::PlayPadState(const char* state) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play(state);
}

// Without an activator the outcome is dropped here; a win still reaches listeners through
// OnCodeCorrect.
void QeltDialPad::TellActivator(const char* method) {
  if (lockkit::LockActivator* a = activator.get()) a->Invoke(method, deactivateDelay);
}

}  // namespace vesk
