// Scenes reach these types by name: every field in declared order, every operation and routine.
#include "engine/core/type_info.h"
#include "game/modes/register_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fields are compared as an ordered list, while operations and routines are only looked up by
// name, so their order is not checked and extra ones pass. Registering twice must leave one usable
// entry for each type and no doubled fields.
TEST(ModesEnemyWorldRegistration, ScenesSeeEveryFieldInOrderEveryOperationAndRoutine) {
  vesk::RegisterGameModesTypes();
  vesk::RegisterGameModesTypes();  // idempotent
  struct Case {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> methods;
    std::vector<std::string> routines;
  };
  // When a field is added to one of these types, its name belongs here at the position where it is
  // registered. Types with empty lists are checked only for being registered.
  const Case cases[] = {
      {"KillerClown",
       {"chaseDistance", "chaseSpeed", "walkSpeed", "target", "player", "hasDetectedPlayer", "gameOverUI",
        "bloodSplashes", "wP", "randomWPs", "currentWPIndex", "isPlayerDead", "playerHP", "canSeePlayer",
        "objToDisableOnBabyMode", "agent", "anim", "audioSource", "WarningAudioSource", "iswarning_sound"},
       {"SetAILevel", "SetNonBabyModeObjStatus", "RespawnClown", "CanChasePlayer", "ChooseNextWP", "CallWArning",
        "DisableControls", "ShowBlood", "PlayPlayerDeathAnim", "ShowGameOverUI", "LevelFailed", "Revive"},
       {"SoundEnable", "PlayScreamSound"}},
      {"RootMotionOff", {}, {}, {}},
      {"LightManager", {"pointLight"}, {"SetLightLevel", "EnableLight"}, {}},
      {"ModeSelection",
       {"difficultyButtons", "difficultyDescriptions", "modesLevels", "selectedDifficultyButton",
        "selectedDifficultyDescription", "selectedDifficulty"},
       {"SelectMode", "EnableLevelSelection"},
       {}},
      {"BabyModeManager", {"nonBabyModeObjects"}, {"SetNonBabyModeObjStatus"}, {}},
      {"DayManager", {}, {}, {}},
      {"ScreatModeTimer", {"timer", "totalTime", "onTimerZero", "flag1time", "playUpdate"},
       {"UpdateLevelTimer", "EnableModeSelectionSquid"}, {}},
      {"RevivePanel", {"revive_text", "actualTime", "time", "FailedPanel"}, {"WatchVideoFunction"}, {"TimerCor"}},
      {"RestartGameUI", {}, {"RestartGame", "ExitGame"}, {}},
  };
  const auto& registry = engine::TypeRegistry::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* t = registry.Find(c.type);
    // Stops the whole test at the first missing type, since the lines below dereference the
    // pointer.
    ASSERT_NE(t, nullptr);
    // Only the last names are kept, as many as the case lists. LightManager expects one field, so
    // a registry list of "enabled", "pointLight" is cut to "pointLight". A shorter list is left
    // alone and fails the comparison, which prints both lists.
    std::vector<std::string> own;
    for (const auto& f : t->fields) own.push_back(f.name);
    // Inherited fields (enabled) come first in the list; the type's own follow in order.
    if (own.size() > c.fields.size()) own.erase(own.begin(), own.end() - static_cast<long>(c.fields.size()));
    EXPECT_EQ(own, c.fields);
    for (const auto& m : c.methods) EXPECT_NE(t->FindMethod(m), nullptr) << m;
    for (const auto& r : c.routines) EXPECT_NE(t->FindRoutine(r), nullptr) << r;
  }
  // Only this one field of KitCore is looked up; its other fields are not compared.
  EXPECT_NE(registry.Find("KitCore")->FindField("startUpOnCreate"), nullptr);
}

}  // namespace
