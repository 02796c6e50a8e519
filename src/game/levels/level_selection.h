#pragma once
// The toolkit's generic level selection: builds one panel per record from a template and loads
// the gameplay scene through ZenkSceneManager when an unlocked panel is pressed.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/levels_data.h"

namespace ZENKTOOLS::LevelManagement {

class LevelSelection : public engine::Behaviour {
  VESK_TYPE(LevelSelection, engine::Behaviour)
  static void RegisterType();

  bool autoGenerate = false;
  engine::Ref<engine::RectTransform> content;  // receives the panels
  engine::Ref<engine::Template> levelUITemplate;  // its root carries a LevelUI
  engine::Ref<LevelsData> levelsData;

  void OnCreate() override;

  // One panel per record, in list order, under content.
  virtual void AutoGenerateLevelSelectionButtons();
  // Loads the gameplay scene (build index 1); the current index is left as it is.
  virtual void LevelUIClicked(LevelData& data);

 private:
  void Initialize();
};

}  // namespace ZENKTOOLS::LevelManagement
