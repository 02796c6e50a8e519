/*
 * Shows one level record as a button and turns presses into calls on the level selection. The
 * selection assigns the record and its index and then calls UpdateUI; enabling the button only
 * hooks up the click and takes the index from the slot. A level press passes the index on to start
 * loading, while a watch-video press makes the selection reload, which in turn refreshes this
 * button.
 */
#include "game/levels/vesk_level_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/levels/vesk_level_selection.h"

#include <string>

namespace vesk {

// Without a parent, the object's own position among its siblings is used instead.
int VeskLevelUI::SlotIndex() const {
  const engine::GameObject* slot = gameObject().parent();
  return static_cast<int>((slot ? *slot : gameObject()).GetSiblingIndex());
}

void VeskLevelUI::OnEnable() {
  // Remember the button we listen to: removing the listener must reach the same one.
  listenedButton_ = GetComponent<engine::Button>();
  clickListener_ = listenedButton_->onClick.AddListener([this] { OnLevelClicked(); });
  // The selection's next load overwrites this with the position in levelsUI, so that list has to
  // be in slot order for both to name the same level.
  levelDataIndex = SlotIndex();
  // Has no effect on a first enabling that comes before the selection has assigned a record; the
  // selection refreshes the button itself.
  UpdateUI();
}

void VeskLevelUI::OnDisable() {
  if (clickListener_) {
    // The button may be gone before this component is disabled; then only the token is dropped.
    if (engine::Button* button = listenedButton_.get()) button->onClick.RemoveListener(*clickListener_);
    clickListener_.reset();
  }
  listenedButton_.reset();
}

void VeskLevelUI::SetLevelData(ZENKTOOLS::LevelManagement::LevelData& data, int index) {
  levelData = &data;
  levelDataIndex = index;
}

void VeskLevelUI::UpdateUI() {
  if (!levelData) return;
  const bool unlocked = levelData->IsUnlocked();
  // Counted from the slot, not from levelDataIndex: slot 0 reads "1".
  if (text) text->SetText(std::to_string(SlotIndex() + 1));
  engine::Ref<engine::Button>(GetComponent<engine::Button>())->SetInteractable(unlocked);
  engine::Ref<engine::GameObject>(gameObject().FindChild("Lock"))->SetActive(!unlocked);
}

void VeskLevelUI::OnLevelClicked() {
  // Checked here as well as through the button's interactable state, because this method is also
  // registered by name and can be called without that button.
  if (!levelData || !levelData->IsUnlocked()) return;
  engine::Ref<VeskLevelSelection>(world().FindObjectOfType<VeskLevelSelection>())->SetCurrentLevelIndex(levelDataIndex);
}

void VeskLevelUI::onWatchVideoClicked() {
  engine::Ref<VeskLevelSelection>(gameObject().GetComponentInParent<VeskLevelSelection>())->OnWatchVideo(levelDataIndex);
}

void VeskLevelUI::RegisterType() {
  engine::Register<VeskLevelUI>()
      .Field("connector", &VeskLevelUI::connector)
      .Field("levelDataIndex", &VeskLevelUI::levelDataIndex)
      .Field("text", &VeskLevelUI::text)
      .Method("UpdateUI", &VeskLevelUI::UpdateUI)
      .Method("OnLevelClicked", &VeskLevelUI::OnLevelClicked)
      .Method("onWatchVideoClicked", &VeskLevelUI::onWatchVideoClicked);
}

}  // namespace vesk
