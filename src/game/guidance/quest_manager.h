#pragma once
// The player's one current objective: its text, shown on the quest display, and optionally its
// place in the world, which the hint points to. Scene step components rewrite both; nothing is
// saved. One active manager per scene.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/guidance/quest_text_display.h"

#include <string>

namespace vesk {

class QuestManager : public engine::Behaviour {
  VESK_TYPE(QuestManager, engine::Behaviour)

  static void RegisterType();

  std::string quest;  // the objective text; the scene gives the first one
  engine::Ref<engine::Transform> currentQuestPosition;  // empty: nothing to point at
  engine::Ref<QuestTextDisplay> questTextDisplay;      // found in the scene

  void OnCreate() override;
  void OnEnable() override;

  // Sets the objective text and shows it.
  void UpdateQuest(std::string text);
  void UpdateQuestPosition(engine::Ref<engine::Transform> target);
  // Writes quest into the display, replacing what it showed.
  void UpdateUI();
};

}  // namespace vesk
