/*
 * Caches the UI text component of its own object: Initialize looks it up anew, Text() only while
 * the cache is empty.
 */
#include "game/guidance/quest_text_display.h"

#include "engine/core/type_builder.h"

namespace vesk {

void QuestTextDisplay::RegisterType() { engine::Register<QuestTextDisplay>().Field("Text", &QuestTextDisplay::text_); }

void QuestTextDisplay::Initialize() {
  ZenkUIElement::Initialize();
  text_ = GetComponent<engine::Text>();
}

engine::Text* QuestTextDisplay::Text() {
  if (!text_) text_ = GetComponent<engine::Text>();
  return text_.get();
}

}  // namespace vesk
