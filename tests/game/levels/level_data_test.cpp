/*
 * Checks the level records, the list that holds them, the mode setting and how a running level
 * reports its outcome. Records and lists are plain values and are tested directly; the mode
 * manager and the level are components, so their types are registered before one is added to a
 * world. The list clamps its current index but throws when asked to unlock outside its range. A
 * level's own hook runs even when no manager is there to be told.
 */
#include "engine/core/type_builder.h"
#include "game/levels/level.h"
#include "game/levels/level_data.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_data.h"
#include "game/levels/mode_manager.h"
#include "game/levels/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <climits>

namespace levels_test {
namespace {

using ZENKTOOLS::LevelManagement::Level;
using ZENKTOOLS::LevelManagement::LevelData;
using ZENKTOOLS::LevelManagement::LevelManager;
using ZENKTOOLS::LevelManagement::LevelsData;
using ZENKTOOLS::LevelManagement::LevelType;

// Only the first record is unlocked, so a later unlock can be seen. None has a level template.
void Fill(LevelsData& data, int count) {
  for (int i = 0; i < count; ++i) data.levels.emplace_back("L" + std::to_string(i), "", LevelType::Default, "", i == 0, nullptr);
}

TEST(LevelDataTest, CreationSetsTheGivenFieldsAndStartsUnfinishedWithoutScores) {
  const LevelData d("Cellar", "Dark", LevelType::Default, "cellar_icon", true, nullptr);
  EXPECT_EQ(d.LevelName(), "Cellar");
  EXPECT_EQ(d.Description(), "Dark");
  EXPECT_EQ(d.LevelType(), LevelType::Default);
  EXPECT_EQ(d.Icon(), "cellar_icon");
  EXPECT_TRUE(d.IsUnlocked());
  EXPECT_FALSE(d.HasCompleted());
  EXPECT_FALSE(d.LevelTemplate());
  EXPECT_EQ(d.Score(), 0);
  EXPECT_EQ(d.HighScore(), 0);
}

TEST(LevelDataTest, ScoresKeepTheBestUnlessTheBestIsSetOutright) {
  struct Case {
    const char* what;
    int highScore;
    int score;           // SetScore, when >= 0
    int setHighScore;    // SetHighScore, when >= 0
    int expectedScore;
    int expectedHigh;
  };
  // A -1 skips that call. Each row starts from a best of 8: a score of 9 raises it to 9, a score
  // of 5 leaves it at 8, and setting the best to 3 lowers it while the score stays at its initial
  // 0.
  const Case cases[] = {
      {"a lower score keeps the best", 8, 5, -1, 5, 8},
      {"an equal score keeps the best", 8, 8, -1, 8, 8},
      {"a higher score becomes the best", 8, 9, -1, 9, 9},
      {"setting the best may lower it", 8, -1, 3, 0, 3},
  };
  for (const Case& c : cases) {
    LevelData d;
    // Has to come first, because SetScore() measures the new score against the best already held.
    d.SetHighScore(c.highScore);
    if (c.score >= 0) d.SetScore(c.score);
    if (c.setHighScore >= 0) d.SetHighScore(c.setHighScore);
    EXPECT_EQ(d.Score(), c.expectedScore) << c.what;
    EXPECT_EQ(d.HighScore(), c.expectedHigh) << c.what;
  }
}

TEST(LevelDataTest, UnlockAndCompleteSetTheFlagEitherWay) {
  LevelData d;
  d.Unlock(true);
  d.Complete(true);
  EXPECT_TRUE(d.IsUnlocked());
  EXPECT_TRUE(d.HasCompleted());
  // Both methods take the new value and do not just switch the flag on, so each flag must be able
  // to go back.
  d.Unlock(false);
  d.Complete(false);
  EXPECT_FALSE(d.IsUnlocked());
  EXPECT_FALSE(d.HasCompleted());
}

TEST(LevelsDataTest, TheCurrentIndexIsClampedIntoTheList) {
  // With 40 records the valid range is 0 to 39, and 40 is the first index past the end. The int
  // limits would show up a clamp that overflows.
  const struct {
    int requested;
    int expected;
  } cases[] = {{-3, 0}, {INT_MIN, 0}, {0, 0}, {5, 5}, {39, 39}, {40, 39}, {1000, 39}, {INT_MAX, 39}};
  LevelsData data;
  Fill(data, 40);
  EXPECT_EQ(data.CurrentLevelIndex(), 0) << "a new run starts at the first level";
  for (const auto& c : cases) {
    data.SetCurrentLevelIndex(c.requested);
    EXPECT_EQ(data.CurrentLevelIndex(), c.expected) << c.requested;
    // Compares addresses: CurrentLevel() must give the record inside the list and not a copy, or
    // changes made through it would be lost.
    EXPECT_EQ(&data.CurrentLevel(), &data.Levels()[static_cast<std::size_t>(c.expected)]) << c.requested;
  }
}

TEST(LevelsDataTest, AnEmptyListKeepsIndexZeroAndItsCurrentLevelIsAnError) {
  LevelsData data;
  // An empty list has no last index to clamp to, so the index is held at 0. That is still no valid
  // position, hence the exception below.
  data.SetCurrentLevelIndex(7);
  EXPECT_EQ(data.CurrentLevelIndex(), 0);
  EXPECT_THROW((void)data.CurrentLevel(), std::out_of_range);
}

TEST(LevelsDataTest, UnlockLevelChangesTheRecordInPlaceAndRefusesIndicesOutsideTheList) {
  LevelsData data;
  Fill(data, 3);
  data.UnlockLevel(2);
  EXPECT_TRUE(data.Levels()[2].IsUnlocked());
  EXPECT_FALSE(data.Levels()[1].IsUnlocked());
  // An index outside the list throws here, whereas SetCurrentLevelIndex() moves it to the nearest
  // end.
  EXPECT_THROW(data.UnlockLevel(3), std::out_of_range);
  EXPECT_THROW(data.UnlockLevel(-1), std::out_of_range);
}

TEST(ModeManagerTest, SetCurrentModeStoresTheMode) {
  testing_support::TestWorld w;
  vesk::RegisterGameLevelsTypes();
  auto& modes = w.Make("Modes").AddComponent<ZENKTOOLS::LevelManagement::ModeManager>();
  EXPECT_EQ(modes.CurrentMode(), ZENKTOOLS::LevelManagement::ModeType::Story);
  modes.SetCurrentMode(ZENKTOOLS::LevelManagement::ModeType::Endless);
  EXPECT_EQ(modes.CurrentMode(), ZENKTOOLS::LevelManagement::ModeType::Endless);
  // Bindable from scenes with the mode's name or number.
  const engine::MethodInfo* set = modes.GetType().FindMethod("SetCurrentMode", engine::ArgKind::Enum);
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->enumInfo, nullptr);
  EXPECT_EQ(set->enumInfo->name, "ModeType");
  // The mode is Endless at this point, so a call that did nothing would fail the next check. The
  // numeric call after it starts from Story for the same reason.
  set->call(modes, engine::Value(std::string("Story")));
  EXPECT_EQ(modes.CurrentMode(), ZENKTOOLS::LevelManagement::ModeType::Story);
  set->call(modes, engine::Value(1));
  EXPECT_EQ(modes.CurrentMode(), ZENKTOOLS::LevelManagement::ModeType::Endless);
}

// Counts what the level reports; creation does nothing, so no list is needed.
class CountingLevelManager : public LevelManager {
  VESK_TYPE(CountingLevelManager, LevelManager)
  void OnCreate() override {}
  // Does not call the base, so a report is counted without the real manager acting on it.
  void FinishLevel() override { ++finished; }
  void LevelFailed() override { ++failed; }
  int finished = 0;
  int failed = 0;
};

struct LevelReportTest : ::testing::Test {
  // Members are built before this body runs, so the world already exists when the types are
  // registered; the tests add their components only afterwards.
  LevelReportTest() {
    vesk::RegisterGameLevelsTypes();
    engine::Register<CountingLevelManager>();
  }
  testing_support::TestWorld w;
};

TEST_F(LevelReportTest, ALevelWithoutHooksStillReportsItsOutcomeToTheManager) {
  auto& manager = w.Make("Manager").AddComponent<CountingLevelManager>();
  auto& level = w.Make("Level").AddComponent<Level>();
  level.StartLevel();
  level.FinishLevel();
  level.LevelFailed();
  // A finish after a failure is reported again: the level does not hold back a second outcome.
  level.FinishLevel();
  EXPECT_EQ(manager.finished, 2);
  EXPECT_EQ(manager.failed, 1);
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(LevelReportTest, WithoutAManagerTheHookStillRunsAndTheMissingManagerIsAMissingReference) {
  auto& level = w.Make("Level").AddComponent<Level>();
  int finished = 0;
  // The hook is the level's own configuration; reach it through the registry like a scene would.
  const engine::FieldInfo* field = Level::StaticType().FindField("onLevelFinished");
  ASSERT_NE(field, nullptr);
  // The field's address is worked out from the Object base, hence the upcast. The listener refers
  // to the local counter, so it must not be raised after this test returns.
  static_cast<engine::Hook<>*>(field->address(static_cast<engine::Object*>(&level)))->AddListener([&] { ++finished; });
  // The counter checked below shows that the hook had already run when the exception left
  // FinishLevel().
  EXPECT_THROW(level.FinishLevel(), engine::MissingReference);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace levels_test
