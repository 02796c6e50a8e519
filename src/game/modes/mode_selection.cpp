/*
 * Keeps one difficulty value in step between the store, the button marks and the descriptions.
 * Enabling the menu reads the stored value and sends it through SelectMode, so a value out of
 * range is corrected in the store as well as on screen. EnableLevelSelection then goes by
 * selectedDifficulty alone and opens the panel that belongs to it.
 */
#include "game/modes/mode_selection.h"

#include "engine/app/analytics.h"
#include "engine/core/type_builder.h"
#include "engine/store/store_system.h"
#include "game/ads/dravlin_ads_helper.h"

namespace vesk {

namespace {

void SetMark(const engine::Ref<engine::GameObject>& button, bool on) {
  if (engine::GameObject* b = button.get())
    if (engine::GameObject* mark = b->GetChild(1)) mark->SetActive(on);
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void ModeSelection::RegisterType() {
  engine::Register<ModeSelection>()
      .Field("difficultyButtons", &ModeSelection::difficultyButtons)
      .Field("difficultyDescriptions", &ModeSelection::difficultyDescriptions)
      .Field("modesLevels", &ModeSelection::modesLevels)
      .Field("selectedDifficultyButton", &ModeSelection::selectedDifficultyButton)
      .Field("selectedDifficultyDescription", &ModeSelection::selectedDifficultyDescription)
      .Field("selectedDifficulty", &ModeSelection::selectedDifficulty)
      .Method("SelectMode", &ModeSelection::SelectMode)
      .Method("EnableLevelSelection", &ModeSelection::EnableLevelSelection);
}

void ModeSelection::OnEnable() {
  selectedDifficulty = engine::StoreSystem::Current().GetInt(difficultyKey, 0);
  SelectMode(selectedDifficulty);
  DravlinAdsHelper::HideMediumRectAd();
}

void ModeSelection::SelectMode(int difficultyLevel) {
  const auto covered = [difficultyLevel](const auto& list) {
    return difficultyLevel >= 0 && static_cast<std::size_t>(difficultyLevel) < list.size();
  };
  // The value has to fit both lists: with five buttons and four descriptions, 4 becomes 0. This
  // comes before the store is written, so the value that did not fit is not kept.
  if (!covered(difficultyButtons) || !covered(difficultyDescriptions)) difficultyLevel = 0;
  selectedDifficulty = difficultyLevel;
  engine::StoreSystem::Current().SetInt(difficultyKey, difficultyLevel);
  // Checks the size once more because even the fallback 0 is out of range in an empty list; the
  // result is then an empty reference, which SetMark and SetActive pass over.
  const auto at = [difficultyLevel](const auto& list) {
    return static_cast<std::size_t>(difficultyLevel) < list.size() ? list[difficultyLevel] : engine::Ref<engine::GameObject>();
  };
  selectedDifficultyButton = at(difficultyButtons);
  selectedDifficultyDescription = at(difficultyDescriptions);
  for (const auto& b : difficultyButtons) SetMark(b, false);
  SetMark(selectedDifficultyButton, true);
  for (const auto& d : difficultyDescriptions) SetActive(d, false);
  SetActive(selectedDifficultyDescription, true);
}

void ModeSelection::EnableLevelSelection() {
  struct Mode {
    int difficulty;
    const char* event;
    std::size_t panel;
  };
  // The panel index is not the difficulty: 4 opens modesLevels[2] and 2 opens modesLevels[1].
  static constexpr Mode kModes[] = {
      {4, "NightMare Mode Selected!", 2}, {2, "Ghost Mode Selected!", 1}, {0, "Baby Mode Selected!", 0}};
  for (const Mode& m : kModes) {
    if (m.difficulty != selectedDifficulty) continue;
    engine::Analytics::Event(m.event);
    modesLevels.at(m.panel)->SetActive(true);
    return;
  }
}

}  // namespace vesk
