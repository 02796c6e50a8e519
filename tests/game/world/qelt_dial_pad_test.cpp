#include "game/world/qelt_dial_pad.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/lockkit/lock_activator.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace world_test {
namespace {

using vesk::QeltDialPad;

// A pad with `dials` buttons labelled "1", "2", ... under one row, a display, its audio source
// and an animator with the pad's states. `configure` sets fields before the first activation.
struct PadRig {
  explicit PadRig(int dials, const std::function<void(QeltDialPad&)>& configure = {}) {
    engine::GameObject& canvas = f.Ui("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    pad = &f.Ui("Pad", &canvas);
    pad->SetActive(false);
    audio = &pad->AddComponent<engine::AudioSource>();
    audio->playOnEnable = false;
    padAnimator = &f.AnimatorOn(*pad, f.Controller({"Idle", "Win", "Fail", "Deactivate"}));
    display = &f.Ui("Display", pad).AddComponent<engine::Text>();
    engine::GameObject& row = f.Ui("Row", pad);
    auto& press = f.Controller({"Idle", "ButtonPress"});
    dial = &pad->AddComponent<QeltDialPad>();
    for (int i = 0; i < dials; ++i) {
      engine::GameObject& b = f.Ui("Dial" + std::to_string(i), &row);
      b.AddComponent<engine::Image>();
      buttons.push_back(&b.AddComponent<engine::Button>());
      f.AnimatorOn(b, press);
      f.Ui("Label", &b).AddComponent<engine::Text>().SetText(std::to_string(i + 1));
      dial->dialButtons.emplace_back(buttons.back());
    }
    dial->screenText = display;
    dial->dialSound = &f.Clip("dial");
    dial->winSound = &f.Clip("win");
    dial->loseSound = &f.Clip("lose");
    dial->OnCodeCorrect.AddListener([this] { ++successes; });
    if (configure) configure(*dial);
  }

  void Open() { pad->SetActive(true); }
  // Steps until the buttons take presses again; false when they do not within 30 s.
  bool AwaitInput() {
    for (int i = 0; i < 300; ++i) {
      if (buttons[0]->interactable() && !dial->IsInvoking("Panel")) return true;
      f.w.Step();
    }
    return false;
  }
  void Press(int d) { dial->PressButton(buttons[static_cast<std::size_t>(d)]); }
  // Presses the whole current sequence.
  void Repeat() {
    const std::vector<int> notes = dial->sequence;
    for (int d : notes) Press(d);
  }
  int WrongFor(int expected) const { return (expected + 1) % static_cast<int>(buttons.size()); }
  [[nodiscard]] bool AnyInteractable() const {
    for (auto* b : buttons)
      if (b->interactable()) return true;
    return false;
  }

  WorldFixture f;
  engine::GameObject* pad = nullptr;
  QeltDialPad* dial = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::Animator* padAnimator = nullptr;
  engine::Text* display = nullptr;
  std::vector<engine::Button*> buttons;
  int successes = 0;
};

// Round by round, each sequence is the previous one with one note added; the last round succeeds.
TEST(DialPadTest, RoundsGrowByOneNoteAndTheLastSucceedsOnce) {
  struct Case {
    const char* name;
    int rounds;
    std::vector<int> preset;
    std::vector<std::size_t> lengths;  // sequence length in each round
  };
  const Case cases[] = {
      {"five rounds from nothing", 5, {}, {1, 2, 3, 4, 5}},
      {"one round", 1, {}, {1}},
      {"a preset code, three rounds", 3, {2, 0}, {2, 3, 4}},
      {"a preset code, one round", 1, {3, 1, 2}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadRig rig(4, [&](QeltDialPad& d) {
      d.rounds = c.rounds;
      d.sequence = c.preset;
    });
    rig.Open();
    ASSERT_TRUE(rig.AwaitInput());
    std::vector<int> previous;
    for (std::size_t round = 0; round < c.lengths.size(); ++round) {
      ASSERT_EQ(rig.dial->sequence.size(), c.lengths[round]) << "round " << round + 1;
      EXPECT_EQ(rig.dial->roundsCount, static_cast<int>(round) + 1);
      EXPECT_TRUE(std::equal(previous.begin(), previous.end(), rig.dial->sequence.begin())) << "a prefix";
      previous = rig.dial->sequence;
      EXPECT_EQ(rig.successes, 0);
      rig.Repeat();
      if (round + 1 < c.lengths.size()) {
        ASSERT_TRUE(rig.AwaitInput());
      }
    }
    EXPECT_EQ(rig.successes, 1);
    EXPECT_EQ(rig.display->text(), "SUCCESS");
    EXPECT_EQ(rig.padAnimator->currentStateName(), "Win");
    rig.f.w.Step(20);
    EXPECT_EQ(rig.successes, 1) << "raised once";
    EXPECT_TRUE(rig.f.w.log().errors().empty()) << rig.f.w.log().errors().front();
  }
}

// The display and the tones over the first playback; a preset code is not played.
TEST(DialPadTest, ActivationShowsTheRoundAndPlaysOnlyNewNotes) {
  struct Case {
    const char* name;
    int rounds;
    std::vector<int> preset;
    const char* onActivation;
    int tonesAfterPlayback;
  };
  const Case cases[] = {
      {"five rounds", 5, {}, "SEQUENCE 1", 1},
      {"one round", 1, {}, "SEQUENCE ", 1},
      {"preset, five rounds", 5, {1, 2}, "SEQUENCE 2", 0},
      {"preset, one round", 1, {1, 2}, "SEQUENCE ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadRig rig(4, [&](QeltDialPad& d) {
      d.rounds = c.rounds;
      d.sequence = c.preset;
    });
    rig.Open();
    EXPECT_EQ(rig.display->text(), c.onActivation);
    EXPECT_EQ(rig.AnyInteractable(), !c.preset.empty()) << "buttons wait for a playback";
    rig.f.w.Step(9);  // 0.9 s: still the lead-in
    EXPECT_EQ(rig.display->text(), c.onActivation);
    EXPECT_EQ(rig.audio->voiceCount(), 0);
    rig.f.w.Step(2);  // 1.1 s
    EXPECT_EQ(rig.audio->voiceCount(), c.tonesAfterPlayback);
    if (c.preset.empty()) {
      EXPECT_EQ(rig.display->text(), "SEQUENCE ") << "the bare round message while playing";
      EXPECT_FALSE(rig.AnyInteractable());
      rig.f.w.Step(5);  // 1.6 s: one note of 0.5 s is over
      EXPECT_TRUE(rig.AnyInteractable());
    }
  }
}

TEST(DialPadTest, EachDialSoundsAtItsOwnPitch) {
  PadRig rig(10, [](QeltDialPad& d) { d.sequence = {0}; });
  rig.Open();
  const std::pair<int, float> cases[] = {{0, 0.8f}, {1, 0.85f}, {4, 1.0f}, {9, 1.25f}};
  for (auto [dial, pitch] : cases) {
    const int before = rig.audio->voiceCount();
    rig.dial->restSequence = true;  // every press starts over, so none is judged past the end
    rig.Press(dial);
    EXPECT_NEAR(rig.audio->pitch(), pitch, 1e-5) << "dial " << dial;
    EXPECT_GE(rig.audio->voiceCount(), before + 1);
  }
}

// Immediate checking fails at the first wrong press; the failure stays visible until the pad hides.
TEST(DialPadTest, AWrongPressFailsAtOnceAndTheFailureStaysUntilThePadHides) {
  for (std::size_t wrongAt : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(wrongAt);
    PadRig rig(4, [](QeltDialPad& d) { d.sequence = {1, 3, 2}; });
    rig.Open();
    for (std::size_t i = 0; i < wrongAt; ++i) {
      rig.Press(rig.dial->sequence[i]);
    }
    rig.Press(rig.WrongFor(rig.dial->sequence[wrongAt]));
    EXPECT_EQ(rig.display->text(), "FAIL");
    EXPECT_FALSE(rig.AnyInteractable());
    EXPECT_EQ(rig.padAnimator->currentStateName(), "Fail");
    EXPECT_EQ(rig.dial->sequenceIndex, 0);
    EXPECT_TRUE(rig.dial->restSequence);
    EXPECT_EQ(rig.dial->mistakesCount, 0) << "cleared for the next attempt";
    EXPECT_EQ(rig.dial->roundsCount, 1);
    rig.f.w.Step(9);  // 0.9 s
    EXPECT_EQ(rig.display->text(), "FAIL") << "still readable";
    EXPECT_FALSE(rig.AnyInteractable());
    EXPECT_TRUE(rig.pad->activeSelf());
    rig.f.w.Step(2);
    EXPECT_FALSE(rig.pad->activeSelf()) << "hidden a second after the failure";
    EXPECT_EQ(rig.successes, 0);
    EXPECT_EQ(rig.dial->sequence, (std::vector<int>{1, 3, 2})) << "kept for the next opening";

    // Opened again: the round message and the buttons are back; the kept sequence is not played.
    rig.pad->SetActive(true);
    rig.dial->Activate(nullptr);
    EXPECT_TRUE(rig.AnyInteractable());
    EXPECT_EQ(rig.display->text(), "SEQUENCE 3");
    rig.Repeat();
    EXPECT_EQ(rig.dial->roundsCount, 2) << "a fresh attempt from position 0";
  }
}

// A one-note sequence fails too, and never reaches the next round.
TEST(DialPadTest, ImmediateCheckingFailsAOneNoteSequence) {
  PadRig rig(3, [](QeltDialPad& d) { d.rounds = 2; });
  rig.Open();
  ASSERT_TRUE(rig.AwaitInput());
  rig.Press(rig.WrongFor(rig.dial->sequence[0]));
  EXPECT_EQ(rig.display->text(), "FAIL");
  EXPECT_EQ(rig.dial->sequence.size(), 1u);
  EXPECT_EQ(rig.dial->roundsCount, 1);
  EXPECT_EQ(rig.successes, 0);
}

// Full-input checking judges only after the last note and counts every wrong press.
TEST(DialPadTest, FullInputJudgesAtTheEndAndCountsEveryMistake) {
  PadRig rig(4, [](QeltDialPad& d) {
    d.sequence = {0, 1, 2, 3};
    d.fullInputBeforeCheck = true;
    d.rounds = 1;
  });
  rig.Open();
  rig.Press(rig.WrongFor(0));
  rig.Press(1);
  rig.Press(rig.WrongFor(2));
  EXPECT_EQ(rig.dial->mistakesCount, 2);
  EXPECT_EQ(rig.dial->sequenceIndex, 3) << "wrong presses advance too";
  EXPECT_EQ(rig.display->text(), "SEQUENCE ") << "nothing judged yet";
  EXPECT_TRUE(rig.AnyInteractable());
  rig.Press(3);
  EXPECT_EQ(rig.display->text(), "FAIL");
  EXPECT_EQ(rig.successes, 0);
}

// The labels of the pressed buttons run together; each attempt starts on an empty display.
TEST(DialPadTest, InputEchoShowsThePressedLabelsFromAnEmptyDisplay) {
  PadRig rig(4, [](QeltDialPad& d) {
    d.sequence = {0, 1, 2};
    d.showUserInput = true;
    d.fullInputBeforeCheck = true;
  });
  rig.Open();
  EXPECT_EQ(rig.display->text(), "SEQUENCE 3");
  rig.Press(0);
  EXPECT_EQ(rig.display->text(), "1");
  rig.Press(1);
  rig.Press(3);
  EXPECT_EQ(rig.display->text(), "FAIL") << "the whole entry was judged";
  rig.f.w.Step(5);
  rig.dial->Activate(nullptr);  // opened again before it hid
  rig.Press(0);
  EXPECT_EQ(rig.display->text(), "1") << "a new attempt empties the display first";
  rig.Press(1);
  rig.Press(2);
  EXPECT_EQ(rig.display->text(), "123") << "correct: the next round's playback starts";
}

// After success the pad stays up; further presses sound but are never judged past the end.
TEST(DialPadTest, APressAfterTheWholeSequenceIsIgnored) {
  PadRig rig(4, [](QeltDialPad& d) {
    d.sequence = {2};
    d.rounds = 1;
    d.showUserInput = true;
  });
  rig.Open();
  rig.Press(2);
  ASSERT_EQ(rig.successes, 1);
  const int tones = rig.audio->voiceCount();
  rig.Press(0);
  rig.Press(2);
  EXPECT_EQ(rig.successes, 1);
  EXPECT_EQ(rig.dial->sequenceIndex, 1);
  EXPECT_EQ(rig.dial->mistakesCount, 0);
  EXPECT_GT(rig.audio->voiceCount(), tones) << "the tones still sound";
  EXPECT_FALSE(rig.dial->IsInvoking("Panel")) << "no failure";
}

// Closing from the player's side forgets a random game but keeps a one-round code.
TEST(DialPadTest, DeactivateKeepsOnlyAOneRoundCode) {
  for (int rounds : {1, 2, 5}) {
    SCOPED_TRACE(rounds);
    PadRig rig(4, [&](QeltDialPad& d) {
      d.sequence = {3, 3};
      d.rounds = rounds;
    });
    rig.Open();
    rig.Press(3);
    rig.dial->Deactivate();
    EXPECT_EQ(rig.dial->sequence.empty(), rounds >= 2);
    EXPECT_EQ(rig.dial->sequenceIndex, 0);
    EXPECT_TRUE(rig.dial->restSequence);
    EXPECT_EQ(rig.display->text(), "SEQUENCE ");
    EXPECT_EQ(rig.padAnimator->currentStateName(), "Deactivate");
  }
}

// Opened by the lock kit's activator: no self-activation, and the outcome goes back to it after
// deactivateDelay.
TEST(DialPadTest, TheLockActivatorOpensThePadAndHearsTheOutcome) {
  PadRig rig(4, [](QeltDialPad& d) {
    d.sequence = {1, 2};
    d.rounds = 1;
    d.deactivateDelay = 0.5f;
  });
  auto& lock = rig.f.w.Make("Lock").AddComponent<lockkit::LockActivator>();
  lock.puzzleObject = rig.pad;
  rig.dial->activator = &lock;
  int wins = 0;
  lock.onWin.AddListener([&] { ++wins; });
  lock.Interact();
  ASSERT_TRUE(rig.pad->activeSelf());
  EXPECT_EQ(rig.dial->activator.get(), &lock);
  EXPECT_EQ(rig.display->text(), "SEQUENCE ");
  rig.Press(1);
  rig.Press(2);
  EXPECT_EQ(rig.successes, 1);
  rig.f.w.Step(4);
  EXPECT_EQ(wins, 0);
  rig.f.w.Step(2);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(rig.pad->activeSelf()) << "the activator hides its puzzle";
}

}  // namespace
}  // namespace world_test
