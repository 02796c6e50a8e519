#pragma once
// One level button of the menu's selection. It sits in a slot (its parent object) whose position
// among its siblings, from 0, is the level index; its own object carries the Button and a child
// "Lock", the lock mark. Locked levels are not interactable and ignore clicks.
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/level_data.h"
#include "game/ui/zenk_ui_element.h"

#include <optional>

namespace engine {
class Button;
}

namespace vesk {

class VeskLevelUI : public ZENKTOOLS::UI::ZenkUIElement {
  VESK_TYPE(VeskLevelUI, ZENKTOOLS::UI::ZenkUIElement)
  static void RegisterType();

  engine::Ref<engine::Image> connector;  // decoration only
  int levelDataIndex = 0;
  // The record shown, inside the shared level list (which lasts the whole run); null until set.
  ZENKTOOLS::LevelManagement::LevelData* levelData = nullptr;
  engine::Ref<engine::Text> text;  // optional: the level number, from 1

  // Listens to the button once per enabling; the slot position becomes the level index.
  void OnEnable() override;
  // Stops listening, so repeated enabling never multiplies a click.
  void OnDisable() override;

  void SetLevelData(ZENKTOOLS::LevelManagement::LevelData& data, int index);
  // Number, interactable state and lock mark from the record; nothing without one.
  void UpdateUI();
  // Sends an unlocked level to the level selection of the loaded scenes.
  void OnLevelClicked();
  // Bound to the level's watch-video button: unlocks the level through the selection above it.
  void onWatchVideoClicked();

 private:
  [[nodiscard]] int SlotIndex() const;

  engine::Ref<engine::Button> listenedButton_;
  std::optional<engine::ListenerToken> clickListener_;
};

}  // namespace vesk
