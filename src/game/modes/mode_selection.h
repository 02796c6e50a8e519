#pragma once
// The menu's difficulty picker: stores the choice at once, marks its button, shows its
// description (and hides the ad rectangle) and, on confirmation, opens the chosen mode's level
// panel. A value without a mode
// (1, 3) is marked but opens nothing.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/data/stored_keys.h"

#include <string_view>
#include <vector>

namespace vesk {

class ModeSelection : public engine::Behaviour {
  VESK_TYPE(ModeSelection, engine::Behaviour)

  static void RegisterType();

  static constexpr std::string_view difficultyKey = StoredKeys::kDifficultyLevel;

  // Indexed by difficulty value (five entries cover 0..4); each button's child 1 is its mark.
  std::vector<engine::Ref<engine::GameObject>> difficultyButtons;
  std::vector<engine::Ref<engine::GameObject>> difficultyDescriptions;
  // Baby, Ghost, NightMare.
  std::vector<engine::Ref<engine::GameObject>> modesLevels;
  engine::Ref<engine::GameObject> selectedDifficultyButton;
  engine::Ref<engine::GameObject> selectedDifficultyDescription;
  int selectedDifficulty = 0;

  // A value that both arrays do not cover (a damaged or foreign store) is taken as 0.
  void SelectMode(int difficultyLevel);
  void EnableLevelSelection();

  void OnEnable() override;
};

}  // namespace vesk
