#pragma once
// The objective line on the game screen: a widget whose UI text shows the current quest.
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/zenk_ui_element.h"

namespace vesk {

class QuestTextDisplay : public ZENKTOOLS::UI::ZenkUIElement {
  VESK_TYPE(QuestTextDisplay, ZENKTOOLS::UI::ZenkUIElement)

  static void RegisterType();

  void Initialize() override;

  // The UI text on its own object. Looked up on first use as well as at creation, so a quest
  // manager created before this display can already write to it.
  [[nodiscard]] engine::Text* Text();
  void SetText(engine::Text* text) { text_ = text; }

 private:
  engine::Ref<engine::Text> text_;
};

}  // namespace vesk
