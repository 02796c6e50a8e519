// The shipped content: every file passes the content check, and the gameplay scene loads
// headless, starts level 1 with the player, the intro and the on-screen controls, and runs.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/scene/scene_checker.h"
#include "engine/input/input_script.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/core/vesk_core.h"
#include "game/narrative/dialogue_writer.h"
#include "kits/fpkit/kit_core.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace content_test {
namespace {

constexpr int kGameplay = 1;

bool Checked(const std::filesystem::path& p) {
  const std::string name = p.filename().string();
  auto ends = [&](std::string_view s) { return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0; };
  return ends(".scene.yaml") || ends(".template.yaml") || ends(".asset.yaml") || name == "build.yaml";
}

// The on-screen controls' root, found whether shown or hidden.
engine::GameObject* Controls(ContentWorld& w) {
  auto* core = w.world.FindObjectOfType<vesk::VeskCore>();
  return core ? core->Controls.get() : nullptr;
}

TEST(ShippedContent, EveryFilePassesTheContentCheck) {
  ContentWorld w;  // registers every type
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ShippedAssets())) {
    if (!entry.is_regular_file() || !Checked(entry.path())) continue;
    ++files;
    const engine::LoadErrors errors = engine::SceneChecker::Check(entry.path(), ShippedAssets());
    EXPECT_TRUE(errors.empty()) << entry.path() << ": " << (errors.empty() ? "" : errors.front().ToString());
  }
  EXPECT_GT(files, 0);
}

TEST(ShippedContent, TheGameplaySceneStartsLevelOneWithThePlayerAndTheIntro) {
  ContentWorld w;
  ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
  w.Step(5);

  // The kit made the player at the start point, with the flashlight as its main light.
  auto* core = fpkit::KitCore::Instance();
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(core->isRunning());
  engine::GameObject* player = core->player();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->CompareTag("Player"));
  EXPECT_LT(glm::distance(player->transform().position(), w.Find("/PlayerStart")->transform().position()), 0.2f);
  const auto lights = player->GetComponentsInChildren<engine::Light>(true);  // out during the intro
  ASSERT_EQ(lights.size(), 1u);
  engine::Light* flashlight = lights.front();
  EXPECT_EQ(flashlight->type, engine::LightType::Spot);
  EXPECT_NE(flashlight->shadows, engine::LightShadows::None);

  // The intro plays over the hidden controls, then gives them back by itself.
  engine::GameObject* controls = Controls(w);
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->activeSelf());
  w.StepSeconds(0.5);
  EXPECT_TRUE(w.Find("/Canvas/Intro/Line1")) << "the first line shows";
  w.StepSeconds(13);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(w.Find("/Canvas/Intro/Backdrop"));
  EXPECT_EQ(w.Find("/Canvas/QuestLine/Text")->GetComponent<engine::Text>()->text(), "Search the library upstairs");

  // And on it runs.
  w.StepSeconds(5);
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST(ShippedContent, TheIntroCanBeSkipped) {
  ContentWorld w;
  ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
  w.Step(30);
  engine::GameObject* controls = Controls(w);
  ASSERT_NE(controls, nullptr);
  ASSERT_FALSE(controls->activeSelf());
  const engine::ClickResult r = engine::UiScript(w.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
  ASSERT_TRUE(r) << r.message;
  w.Step(2);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(w.Find("/Canvas/Intro/Line1"));
  EXPECT_FALSE(w.Find("/Canvas/Cutscene/Sequence"));
  // The player walks down the corridor once the intro is gone (W drives the on-screen stick)
  // and stays on the floor.
  engine::GameObject* player = fpkit::KitCore::Instance()->player();
  const glm::vec3 before = player->transform().position();
  engine::InputScript input(w.world);
  input.PressKey(engine::Key::W);
  w.StepSeconds(1);
  input.ReleaseKey(engine::Key::W);
  w.Step();
  const glm::vec3 after = player->transform().position();
  EXPECT_GT(after.x - before.x, 2.f) << "facing east along the corridor at 3 m/s";
  EXPECT_NEAR(after.y, 0.f, 0.1f);
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST(ShippedContent, EveryIntroLineIsTypedOutWhileItShows) {
  ContentWorld w;
  ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
  // Before a line first shows, its text still holds every word it will type.
  struct Line {
    engine::Text* text;
    std::string full;
    std::size_t longest = 0;
    int framesShown = 0;
  };
  std::vector<Line> lines;
  for (auto* writer : w.world.FindObjectsOfType<vesk::DialogueWriter>(true)) {
    auto* text = writer->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    if (!text->text().empty()) lines.push_back({text, text->text()});
  }
  ASSERT_EQ(lines.size(), 3u);
  for (int frame = 0; frame < 14 * 60; ++frame) {
    w.Step();
    for (Line& l : lines) {
      if (!l.text->gameObject().activeInHierarchy()) continue;
      // Its first frame shown still holds the whole text: typing starts on the next.
      if (++l.framesShown > 1) l.longest = std::max(l.longest, l.text->text().size());
    }
  }
  for (const Line& l : lines) EXPECT_EQ(l.longest, l.full.size()) << "cut off: \"" << l.full << '"';
}

}  // namespace
}  // namespace content_test
