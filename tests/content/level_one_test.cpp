// Level 1 in the shipped house, the one new players see first: it opens by sending the player up
// to the library, the path line follows each objective, and nothing can be done out of turn.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/guidance/map_path_creator.h"
#include "game/guidance/quest_manager.h"
#include "kits/fpkit/interactable.h"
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

TEST_F(LevelOne, TheOpeningSendsThePlayerUpToTheLibraryAndTheLineFollowsTheObjectives) {
  EXPECT_EQ(Quest(), "Search the library upstairs");
  ASSERT_NE(Pointed(), nullptr);
  EXPECT_EQ(Pointed()->gameObject().name(), "LibraryWay");
  engine::GameObject* path = w.Find("/Level01/PathLine/Guide");
  ASSERT_NE(path, nullptr);
  w.Step(2);
  EXPECT_GE(path->GetComponent<engine::LineRenderer>()->positions.size(), 2u) << "a line to follow";

  StandAt(Pointed()->position());
  EXPECT_EQ(Quest(), "Read the note in the library");
  ASSERT_NE(Pointed(), nullptr);
  EXPECT_EQ(Pointed()->gameObject().path(), "/Level01/NoteLibrary/Paper");
  EXPECT_EQ(vesk::mapPathCreator::Instance()->endTransform.get(), Pointed()) << "the line moves on with the quest";
  EXPECT_FALSE(w.Find("/Canvas/FinishedPanel"));
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

// The keypad and the hatch are there from the start but do nothing until their turn: a player
// who runs ahead cannot skip the note or finish early.
TEST_F(LevelOne, NothingWorksBeforeItsTurn) {
  auto* keypad = w.Find("/Level01/KeypadLanding/Model")->GetComponent<fpkit::Interactable>();
  ASSERT_NE(keypad, nullptr);
  EXPECT_FALSE(keypad->isActiveAndEnabled());
  keypad->Interact();
  w.Step(2);
  EXPECT_FALSE(w.Find("/Level01/KeypadLanding/KeyPadCanvas/KeyPadUI")) << "the panel stays shut";
  StandAt({33, 3, 5.2f});
  EXPECT_EQ(Quest(), "Search the library upstairs");
  EXPECT_FALSE(w.Find("/Canvas/FinishedPanel"));
}

}  // namespace
}  // namespace content_test
