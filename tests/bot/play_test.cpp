// Walking by mouse look along the navigation mesh, and the whole step loop on a small level:
// everything the player does goes through input events.
#include "bot/bot.h"
#include "bot/walker.h"
#include "bot_world.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interaction_manager.h"

#include <glm/geometric.hpp>

namespace {

using bot_testing::BotWorld;
using bot_testing::Level;
using bot_testing::LevelChanges;

// The titles repeat the quest texts that Level writes, in the order they appear. The closing text
// has no entry here, since Options gives it as finishedText.
std::vector<bot::Objective> Plan() {
  return {
      {"Press Start", {bot::Task::TapButton("Start")}},
      {"Walk to the first door", {bot::Task::Walk("/Target1")}},
      {"Reach the hall", {bot::Task::Walk("/Target2")}},
      {"Find the way out", {bot::Task::WaitFrames(5), bot::Task::Walk("/Target3")}},
  };
}

// At 0.02 seconds a frame, maxFrames allows 120 seconds of game time and objectiveFrames 4
// seconds. The text path and the closing text have to agree with what Level builds.
bot::BotOptions Options(std::uint64_t seed) {
  bot::BotOptions o;
  o.seed = seed;
  o.frameSeconds = bot_testing::kFrame;
  o.maxFrames = 6000;
  o.questTextPath = "/Canvas/QuestLine/Text";
  o.finishedText = "You made it out";
  o.objectiveFrames = 200;
  return o;
}

// Each call builds a new world, and BotWorld seeds the engine's random generator with the same
// number every time, so the seed passed here is what sets two plays of the same level apart.
bot::BotResult Play(std::uint64_t seed, const LevelChanges& changes = {}) {
  BotWorld w;
  w.Load(Level(changes));
  w.Step(3);
  bot::Bot player(w.world, Options(seed), Plan());
  bot::BotResult r = player.Run();
  // Runs that get stuck must log no errors either. The message is evaluated only when the check
  // fails, so front() is not called on an empty list.
  EXPECT_TRUE(w.log.errors().empty()) << w.log.errors().front();
  return r;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(Walker, WalksRoundTheWallByTurningWithTheMouseWhateverTheSensitivity) {
  for (const float sensitivity : {1.f, 2.5f, 0.4f}) {
    BotWorld w;
    w.Load(Level());
    w.Step(3);
    w.world.FindObjectOfType<fpkit::InputManager>()->SetLookSensitivity(sensitivity);
    // What the Start button does in the full level: the mouse now looks.
    w.world.FindObjectOfType<fpkit::InteractionManager>()->EnablePlayer();
    // Seeded alike in each round, so that the rounds differ in sensitivity alone.
    std::mt19937_64 random(3);
    bot::Walker walker(w.world, random);
    // Straight ahead is the wall: the route bends round its open end.
    ASSERT_EQ(walker.WalkTo({0.f, 0.f, 8.f}), bot::WalkStatus::Walking);
    // Three points or more mean the route has an intermediate point and is not one straight leg.
    EXPECT_GE(walker.route().size(), 3u);
    int frames = 0;
    float turned = 0.f, lastYaw = walker.viewYaw();
    // The walker is asked first, then one frame runs. The cap of 1500 frames, 30 seconds of game
    // time, ends the loop for a walker that neither arrives nor gives up, and the status check
    // below then fails.
    while (walker.Update() == bot::WalkStatus::Walking && frames < 1500) {
      w.Step();
      ++frames;
      float d = walker.viewYaw() - lastYaw;
      // A step across the wrap is taken the short way round: from 359 to 1 the difference is -358,
      // and adding 360 makes it 2. Without this one crossing would add almost a full turn and
      // satisfy the check on turned by itself.
      if (d > 180.f) d -= 360.f;
      if (d < -180.f) d += 360.f;
      turned += std::abs(d);
      lastYaw = walker.viewYaw();
    }
    EXPECT_EQ(walker.status(), bot::WalkStatus::Arrived) << "sensitivity " << sensitivity << " after " << frames;
    const glm::vec3 p = walker.playerPosition();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(0.f, 8.f)), 0.7f) << sensitivity;
    EXPECT_GT(turned, 60.f) << "it turned to go round, then back";
    w.Step();
    // The ground contact may settle the height by a rounding step; the feet stay put.
    const glm::vec3 after = walker.playerPosition();
    EXPECT_LT(glm::distance(glm::vec2(after.x, after.z), glm::vec2(p.x, p.z)), 1e-4f) << "forward was let go on arrival";
  }
}

TEST(Walker, NoPathOffTheMesh) {
  BotWorld w;
  w.Load(Level());
  w.Step(3);
  std::mt19937_64 random(3);
  bot::Walker walker(w.world, random);
  // The floor reaches only 15 units from the origin along x and z, so this point is far off the
  // mesh. The refusal must also last: the next Update still reports it.
  EXPECT_EQ(walker.WalkTo({100.f, 0.f, 100.f}), bot::WalkStatus::NoPath);
  EXPECT_EQ(walker.Update(), bot::WalkStatus::NoPath);
}

TEST(Bot, PlaysTheLevelThroughInputPrintingEachObjectiveReached) {
  const bot::BotResult r = Play(7);
  EXPECT_TRUE(r.finished) << Joined(r.lines);
  // Four objectives reached and the finish make five lines. The test ends here on any other count,
  // because the loop below indexes all five.
  ASSERT_EQ(r.lines.size(), 5u) << Joined(r.lines);
  const char* expected[] = {
      "reached \"Press Start\", next \"Walk to the first door\"",
      "reached \"Walk to the first door\", next \"Reach the hall\"",
      "reached \"Reach the hall\", next \"Find the way out\"",
      "reached \"Find the way out\", next \"You made it out\"",
      "finished, \"You made it out\" on screen",
  };
  for (std::size_t i = 0; i < 5; ++i) {
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with the prefix.
    EXPECT_EQ(r.lines[i].rfind("frame ", 0), 0u) << r.lines[i];
    EXPECT_NE(r.lines[i].find(expected[i]), std::string::npos) << r.lines[i];
  }
  // One trace entry per frame, which lets two plays be compared frame by frame.
  EXPECT_EQ(static_cast<long long>(r.trace.size()), r.frames);
}

TEST(Bot, TheSameSeedPlaysTheSameGameFrameForFrame) {
  const bot::BotResult a = Play(11), b = Play(11), c = Play(12);
  ASSERT_TRUE(a.finished && b.finished && c.finished) << Joined(a.lines) << Joined(c.lines);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_NE(a.trace, c.trace) << "the seed shapes the play";
}

TEST(Bot, FailsWithTheObjectiveFrameAndPositionWhereItGotStuck) {
  // The cases fail at different stages: during a walk, after a walk whose door leaves the quest
  // text unchanged, and before any walk because no button carries the expected label.
  const struct {
    const char* name;
    LevelChanges changes;
    const char* objective;
    const char* why;
  } cases[] = {
      {"an unseen wall", {.blocker = true}, "Reach the hall", "walk to /Target2: stuck"},
      {"a door wired to nothing", {.firstDoorDead = true}, "Walk to the first door", "did not change"},
      {"no Start button", {.startLabel = "Begin"}, "Press Start", "tap \"Start\": no such button"},
  };
  for (const auto& c : cases) {
    const bot::BotResult r = Play(5, c.changes);
    EXPECT_FALSE(r.finished) << c.name;
    ASSERT_FALSE(r.lines.empty()) << c.name;
    const std::string& last = r.lines.back();
    // The expected prefix is built from r.frames, so the frame printed must equal the count the
    // result reports.
    EXPECT_EQ(last.rfind(std::string("stuck at \"") + c.objective + "\" frame " + std::to_string(r.frames) + " position (", 0),
              0u)
        << c.name << ": " << last;
    EXPECT_NE(last.find(c.why), std::string::npos) << c.name << ": " << last;
  }
}

}  // namespace
