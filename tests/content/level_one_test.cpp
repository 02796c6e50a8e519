// Level 1 in the shipped house: the objectives follow one another as the player reaches them,
// the hint and the path line point at the current one, and the last one finishes the level.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/guidance/quest_manager.h"
#include "kits/fpkit/kit_core.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

constexpr int kGameplay = 1;

class LevelOne : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
    w.Step(20);
    const engine::ClickResult skip = engine::UiScript(w.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    ASSERT_TRUE(skip) << skip.message;
    w.Step(2);
    player = fpkit::KitCore::Instance()->player();
    ASSERT_NE(player, nullptr);
  }
  std::string Quest() { return w.Find("/Canvas/QuestLine/Text")->GetComponent<engine::Text>()->text(); }
  engine::Transform* Pointed() {
    auto* q = w.world.FindObjectOfType<vesk::QuestManager>();
    return q ? q->currentQuestPosition.get() : nullptr;
  }
  void StandAt(glm::vec3 p) {
    player->transform().SetPosition(p + glm::vec3(0, 0.05f, 0));
    w.Step(10);
  }

  ContentWorld w;
  engine::GameObject* player = nullptr;
};

TEST_F(LevelOne, FromTheLibraryToTheWayOutUnderTheStairs) {
  EXPECT_EQ(Quest(), "Search the library upstairs");
  ASSERT_NE(Pointed(), nullptr);
  EXPECT_EQ(Pointed()->gameObject().name(), "Library");
  engine::GameObject* path = w.Find("/Level01/PathLine/Guide");
  ASSERT_NE(path, nullptr);
  w.Step(2);
  EXPECT_GE(path->GetComponent<engine::LineRenderer>()->positions.size(), 2u) << "a line to follow";

  StandAt({18, 3, 3});
  EXPECT_NE(Quest().find("under the stairs"), std::string::npos) << Quest();
  ASSERT_NE(Pointed(), nullptr);
  EXPECT_EQ(Pointed()->gameObject().name(), "Exit");
  w.Step(2);
  EXPECT_TRUE(path->GetComponent<engine::LineRenderer>()->positions.empty()) << "the line is done";
  EXPECT_FALSE(w.Find("/Canvas/FinishedPanel"));

  StandAt({33, 0, 5.2f});
  ASSERT_TRUE(w.Find("/Canvas/FinishedPanel")) << "the level is finished";
  EXPECT_EQ(w.Find("/Canvas/FinishedPanel/LevelName")->GetComponent<engine::Text>()->text(), "Level 1");
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST_F(LevelOne, TheWayOutDoesNothingBeforeTheLibrary) {
  StandAt({33, 0, 5.2f});
  EXPECT_EQ(Quest(), "Search the library upstairs");
  EXPECT_FALSE(w.Find("/Canvas/FinishedPanel"));
}

}  // namespace
}  // namespace content_test
