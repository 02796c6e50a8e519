/*
 * Exercises the story props of the game world: doors and drawers driven by an animator flag, a
 * hinged door turned by code, a note, two characters and two ritual puzzles. Most cases build a
 * fresh WorldFixture, so no placed item or open door carries over. Props whose start depends on
 * their settings are made inactive, configured and then activated. Results are read from animator
 * flags, active states, orientation and the number of hooks raised.
 */
#include "engine/core/transform.h"
#include "engine/math/rotations.h"
#include "game/world/candle.h"
#include "game/world/door.h"
#include "game/world/drawer.h"
#include "game/world/fire_place.h"
#include "game/world/note.h"
#include "game/world/open_door.h"
#include "game/world/police.h"
#include "game/world/spider.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace world_test {
namespace {

TEST(DoorTest, TheAnimationFollowsTheClosedFlag) {
  for (bool drawer : {false, true}) {
    for (bool startClosed : {true, false}) {
      SCOPED_TRACE(testing::Message() << (drawer ? "drawer" : "door") << " closed " << startClosed);
      WorldFixture f;
      engine::GameObject& o = f.Inactive("Door");
      engine::Animator& animator = f.AnimatorOn(o, f.Controller({"Idle"}, {"isClosed"}));
      // A drawer is used through the Door interface, so both kinds must pass the same checks.
      vesk::Door& door = drawer ? o.AddComponent<vesk::Drawer>() : o.AddComponent<vesk::Door>();
      // Set before activation, so that the starting flag and not a default reaches the animator.
      door.isClosed = startClosed;
      o.SetActive(true);
      f.w.Step();
      EXPECT_EQ(door.animator.get(), &animator);
      EXPECT_EQ(animator.GetBool("isClosed"), startClosed);
      door.Open();
      EXPECT_FALSE(door.isClosed);
      EXPECT_FALSE(animator.GetBool("isClosed"));
      door.Close();
      EXPECT_TRUE(door.isClosed);
      EXPECT_TRUE(animator.GetBool("isClosed"));
    }
  }
}

// Takes the heading from the forward vector, which avoids Euler angles and their jumps: forward
// along +z gives 0, along +x gives 90. The result lies within -180 to 180.
float Yaw(const engine::Transform& t) {
  const glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

float AngleBetweenYaws(float a, float b) {
  // Wraps the difference into -180 to 180, so 10 against 350 gives 200 - 180 = 20, not 340. The
  // added 540 is 180 plus one full turn; it keeps fmod's argument from going negative as long as a
  // - b is at least -540.
  float d = std::fmod(a - b + 540.f, 360.f) - 180.f;
  return std::abs(d);
}

// The hinged door swings about the vertical only: its up stays up at every frame, whatever its
// starting yaw (also where Euler angles read back across 0/360), and it settles on the target.
TEST(OpenDoorTest, SwingsInItsPlaneToTheOpenAngleAndBack) {
  struct Case {
    float startYaw;
    int openAngle;
  };
  // Several swings cross a seam: 10 - 90 = -80 passes below 0, and 300 + 120 = 420 passes above
  // 360.
  const Case cases[] = {{0, -90}, {10, -90}, {45, -90}, {180, -90}, {350, -90}, {30, 90}, {300, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.startYaw << " open " << c.openAngle);
    WorldFixture f(0.05);
    engine::GameObject& o = f.Inactive("Hinge");
    o.transform().SetLocalRotation(engine::Rotations::Euler(0, c.startYaw, 0));
    auto& door = o.AddComponent<vesk::OpenDoor>();
    // The open angle is set before activation, because the door works out its open rotation when
    // it starts.
    door.DoorOpenAngle = c.openAngle;
    o.SetActive(true);
    f.w.Step();
    EXPECT_NEAR(AngleBetweenYaws(Yaw(o.transform()), c.startYaw), 0.f, 1e-3) << "closed stays closed";
    door.open = true;
    // 80 frames of 0.05 s make 4 s. At a rate of 3 per second practically nothing of the turn is
    // left by then, so the half degree allowed below is generous.
    for (int i = 0; i < 80; ++i) {
      f.w.Step();
      const glm::vec3 up = o.transform().up();
      ASSERT_NEAR(up.y, 1.f, 1e-4) << "frame " << i << ": tipped out of the plane";
    }
    EXPECT_NEAR(AngleBetweenYaws(Yaw(o.transform()), c.startYaw + static_cast<float>(c.openAngle)), 0.f, 0.5f);
    door.open = false;
    for (int i = 0; i < 80; ++i) {
      f.w.Step();
      ASSERT_NEAR(o.transform().up().y, 1.f, 1e-4);
    }
    EXPECT_NEAR(AngleBetweenYaws(Yaw(o.transform()), c.startYaw), 0.f, 0.5f);
  }
}

// The default door: -90 degrees about the vertical; half way after ln 2 / smooth seconds.
TEST(OpenDoorTest, EasesTowardItsTargetAtTheSmoothRate) {
  WorldFixture f(0.01);
  engine::GameObject& o = f.w.Make("Hinge");
  auto& door = o.AddComponent<vesk::OpenDoor>();
  f.w.Step();
  EXPECT_EQ(door.openRot, glm::vec3(0, -90, 0));
  door.open = true;
  // Closing 3 * 0.01 = 3% of the rest per frame leaves 0.97^23, about 0.496, so some 45.3 degrees
  // of the 90 are turned. The lower bound is close: one frame fewer would miss it.
  f.w.Step(23);  // ~0.23 s at 3 per second: a little over half of the turn
  const float turned = AngleBetweenYaws(Yaw(o.transform()), 0.f);
  EXPECT_GT(turned, 45.f);
  EXPECT_LT(turned, 55.f);
  // AngleBetweenYaws drops the sign, so the direction needs its own check.
  EXPECT_LT(Yaw(o.transform()), 0.f) << "turns toward -90";
}

// Opening hides the controls and disables the player; closing raises the hook before the
// player is back.
TEST(NoteTest, OpenAndCloseOrder) {
  WorldFixture f;
  engine::GameObject& controls = f.PanelTargets();
  engine::GameObject& panel = f.w.Make("NotePanel");
  panel.SetActive(false);
  auto& note = f.w.Make("Note").AddComponent<vesk::Note>();
  note.noteUI = &panel;
  std::vector<std::string> order;
  note.onCloseEvent.AddListener([&] {
    // The listener notes the player's state at the moment the hook is raised, which the checks
    // after the call could no longer tell.
    order.push_back(f.interaction->playerEnabled() ? "close hook, player on" : "close hook, player off");
  });
  note.ShowNoteUI(true);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(controls.activeSelf());
  EXPECT_FALSE(f.interaction->playerEnabled());
  EXPECT_TRUE(order.empty()) << "opening raises nothing";
  note.ShowNoteUI(false);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(controls.activeSelf());
  EXPECT_TRUE(f.interaction->playerEnabled());
  // One entry only: the hook comes once, and the player is still off when it does.
  EXPECT_EQ(order, std::vector<std::string>{"close hook, player off"});
}

TEST(StoryPropsTest, PoliceAndSpider) {
  WorldFixture f;
  engine::GameObject& officer = f.w.Make("Police");
  engine::Animator& police = f.AnimatorOn(officer, f.Controller({"Idle"}, {"isBeingAttacking"}, {"giveKey"}));
  auto& p = officer.AddComponent<vesk::Police>();
  engine::GameObject& key = f.w.Make("LibraryKey");
  // Inactive at first, so that GiveKey's effect can be seen.
  key.SetActive(false);
  p.librabyKey = &key;
  p.SetAttackStatus(true);
  EXPECT_TRUE(police.GetBool("isBeingAttacking"));
  p.SetAttackStatus(false);
  EXPECT_FALSE(police.GetBool("isBeingAttacking"));
  p.GiveKey();
  EXPECT_TRUE(key.activeSelf());

  engine::GameObject& spiderObject = f.w.Make("Spider");
  engine::Animator& spider = f.AnimatorOn(spiderObject, f.Controller({"Idle"}, {"isAttacking"}));
  // Switched on first; otherwise the check that the kill clears it would pass without any work
  // done.
  spider.SetBool("isAttacking", true);
  auto& s = spiderObject.AddComponent<vesk::Spider>();
  engine::GameObject& dead = f.w.Make("SpiderDead");
  dead.SetActive(false);
  s.spiderDead = &dead;
  s.KillSpider();
  EXPECT_FALSE(spider.GetBool("isAttacking"));
  EXPECT_TRUE(dead.activeSelf());
  EXPECT_FALSE(spiderObject.activeSelf());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(f.w.log().errors().empty()) << f.w.log().errors().front();
}

// The two ritual puzzles, as sequences of calls and the number of success hooks raised.
TEST(RitualTest, CandleAndFireplaceRaiseOnlyWhenBothAreThere) {
  struct Case {
    const char* calls;  // candle: s spider, r rat, a action; fireplace: 1, 2 candles, a action
    int raised;
  };
  // Both offerings are needed in either order, and only an action raises the hook. In "sasra" the
  // early action raises nothing and does not spoil the later one; in "sraa" the offerings stay, so
  // a second action raises again.
  const Case candle[] = {{"a", 0}, {"sa", 0}, {"ra", 0}, {"sr", 0}, {"sra", 1}, {"rsa", 1}, {"sraa", 2}, {"sasra", 1}};
  for (const Case& c : candle) {
    SCOPED_TRACE(testing::Message() << "candle " << c.calls);
    WorldFixture f;
    auto& k = f.w.Make("Candle").AddComponent<vesk::Candle>();
    int raised = 0;
    k.onSuccess.AddListener([&] { ++raised; });
    for (const char* p = c.calls; *p; ++p) {
      if (*p == 's') k.PlaceSpider();
      if (*p == 'r') k.PlaceRat();
      if (*p == 'a') k.Action();
    }
    EXPECT_EQ(raised, c.raised);
  }
  // Here the second candle raises the hook by itself, without an action. Lighting the same one
  // twice, as in "11", does not count as both. Once both burn, each further call raises again:
  // "12a" and "121" give 2.
  const Case fireplace[] = {{"1", 0}, {"2", 0}, {"21", 1}, {"12", 1}, {"11", 0}, {"a", 0}, {"12a", 2}, {"121", 2}};
  for (const Case& c : fireplace) {
    SCOPED_TRACE(testing::Message() << "fireplace " << c.calls);
    WorldFixture f;
    auto& k = f.w.Make("FirePlace").AddComponent<vesk::FirePlace>();
    int raised = 0;
    k.onSuccessEvent.AddListener([&] { ++raised; });
    for (const char* p = c.calls; *p; ++p) {
      if (*p == '1') k.FireCandle1();
      if (*p == '2') k.FireCandle2();
      if (*p == 'a') k.Action();
    }
    EXPECT_EQ(raised, c.raised);
  }
}

}  // namespace
}  // namespace world_test
