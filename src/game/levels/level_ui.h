#pragma once
// The toolkit's level panel: shows one record (name, description, icon, lock mark) and, when
// pressed, hands an unlocked record to the toolkit's level selection.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/level_data.h"
#include "game/ui/zenk_ui_element.h"

namespace ZENKTOOLS::LevelManagement {

class LevelUI : public ZENKTOOLS::UI::ZenkUIElement {
  VESK_TYPE(LevelUI, ZENKTOOLS::UI::ZenkUIElement)
  static void RegisterType();

  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::Image> levelIcon;          // optional
  engine::Ref<engine::Text> levelDescription;    // optional
  engine::Ref<engine::GameObject> lockedStatus;  // optional; shown while the level is locked
  // The record shown, inside the shared level list (which lasts the whole run); null until set.
  LevelData* levelData = nullptr;

  // Keeps the record and shows it.
  virtual void SetLevelUIData(LevelData& data);
  // Nothing without a record.
  virtual void UpdateLevelUI();
  // Bound to the panel's button; a locked or missing record ignores the press.
  virtual void OnLevelUIClicked();
};

}  // namespace ZENKTOOLS::LevelManagement
