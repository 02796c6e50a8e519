// The shipped mini-game, driven by taps and the on-screen stick as a person would: the start
// panel, a race run on green and frozen on red to the finish, the retry, a loss on red, and the
// way back to the house.
#include "engine/input/input_script.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/audio/sound_manager.h"
#include "game/minigame/aiplayer.h"
#include "game/minigame/enem_ctr.h"
#include "game/minigame/player_controller.h"
#include "game/minigame/ui_manager.h"
#include "shipped_world.h"

#include <gtest/gtest.h>

namespace shipped_test {
namespace {

constexpr const char* kStick = "/Canvas/GameplayPanel/Joystick";

class MiniGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<ShippedWorld>(store);
    ASSERT_TRUE(w->failure.empty()) << w->failure;
    ASSERT_TRUE(w->Open(2)) << w->failure;
    input_ = std::make_unique<engine::InputScript>(w->world);
  }
  vesk::PlayerController& Runner() { return *w->world.FindObjectOfType<vesk::PlayerController>(); }
  vesk::enemCtr& Doll() { return *w->world.FindObjectOfType<vesk::enemCtr>(); }
  bool Playing(const std::string& name) {
    for (const auto& s : vesk::SoundManager::instance->sounds)
      if (s.name == name) return s.audio && s.audio->isPlaying();
    return false;
  }
  // Holds the stick pushed by `offset` (each axis -1..1), or lets it go at (0, 0).
  void Stick(glm::vec2 offset) {
    const engine::ClickResult r = engine::UiScript(w->world).Check(kStick);
    ASSERT_TRUE(r) << r.message;
    if (offset == glm::vec2(0.f)) {
      if (held_) input_->TouchUp(kFinger, r.point);
      held_ = false;
      return;
    }
    if (!held_) input_->TouchDown(kFinger, r.point);
    held_ = true;
    input_->TouchMove(kFinger, r.point + offset * 110.f);  // the stick is 240 pixels wide
  }

  static constexpr int kFinger = 4;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::unique_ptr<ShippedWorld> w;
  std::unique_ptr<engine::InputScript> input_;
  bool held_ = false;
};

TEST_F(MiniGameTest, RaceToTheFinishRetryLoseAndGoBack) {
  ASSERT_TRUE(w->Find("/Canvas/StartPanel"));
  EXPECT_TRUE(Playing("start"));
  EXPECT_EQ(w->world.FindObjectsOfType<vesk::aiplayer>().size(), 10u) << "ten contestants";
  const float startZ = Runner().transform().position().z;
  w->StepSeconds(1);
  EXPECT_EQ(Runner().transform().position().z, startZ) << "nothing moves before the start";

  ASSERT_TRUE(w->Tap("/Canvas/StartPanel/Start")) << w->failure;
  EXPECT_TRUE(w->Find("/Canvas/GameplayPanel"));
  EXPECT_TRUE(w->Find("/GreenLamp/Green"));
  EXPECT_FALSE(w->Find("/RedLamp/Red"));
  EXPECT_TRUE(Playing("enem"));
  EXPECT_EQ(w->Find("/Canvas/GameplayPanel/Timer")->GetComponent<engine::Text>()->text(), "64");

  // Run while she sings; stand still from just before the song ends until the green lamp is back.
  int reds = 0;
  bool wasRed = false;
  ASSERT_TRUE(w->StepUntil([&] {
    const bool red = w->Find("/RedLamp/Red") != nullptr;
    reds += red && !wasRed;
    wasRed = red;
    const bool go = !red && Doll().mytimer > 0.3f;
    Stick(go ? glm::vec2(0, 1) : glm::vec2(0, 0));
    return Runner().win || Runner().die;
  }, {}, 65)) << "runner at z " << Runner().transform().position().z << ", y " << Runner().transform().position().y
      << ", time left " << w->world.FindObjectOfType<vesk::UiManager>()->t << ", red lights " << reds;
  Stick({0, 0});
  EXPECT_TRUE(Runner().win);
  EXPECT_FALSE(Runner().die);
  EXPECT_GE(reds, 1) << "it stood still through a red light";
  ASSERT_TRUE(w->StepUntil([&] { return w->Find("/Canvas/WinPanel") != nullptr; }));
  EXPECT_TRUE(w->Find("/WinEffect"));

  // Retry: the race again from the start.
  ASSERT_TRUE(w->Tap("/Canvas/WinPanel/Retry")) << w->failure;
  w->Step();
  ASSERT_EQ(w->ActiveIndex(), 2);
  EXPECT_TRUE(w->Find("/Canvas/StartPanel"));
  EXPECT_EQ(Runner().transform().position().z, startZ);

  // This time the runner moves on red.
  ASSERT_TRUE(w->Tap("/Canvas/StartPanel/Start")) << w->failure;
  ASSERT_TRUE(w->StepUntil([&] { return w->Find("/RedLamp/Red") != nullptr; }));
  Stick({0.3f, 0.6f});
  w->Step(3);
  Stick({0, 0});
  EXPECT_TRUE(Runner().die);
  ASSERT_TRUE(w->StepUntil([&] { return w->Find("/Canvas/LosePanel") != nullptr; }));

  // Back to the house: the kit starts again and the gameplay scene loads.
  ASSERT_TRUE(w->Tap("/Canvas/LosePanel/Back")) << w->failure;
  ASSERT_TRUE(w->StepUntil([&] { return w->ActiveIndex() == 1; }));
  w->Step();
  EXPECT_NE(w->world.FindWithTag("Player"), nullptr) << "the kit's player is back";
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}

}  // namespace
}  // namespace shipped_test
