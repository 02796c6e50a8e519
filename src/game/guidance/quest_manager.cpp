/*
 * Keeps the objective text and pushes it to the on-screen display on creation, on each enable and
 * on each text change. These paths end in UpdateUI, which looks for the display if the reference
 * is still empty. The target position is only stored, so changing it leaves the display alone.
 */
#include "game/guidance/quest_manager.h"

#include "engine/core/type_builder.h"
#include "game/core/world_lookup.h"

namespace vesk {

void QuestManager::RegisterType() {
  engine::Register<QuestManager>()
      .Field("quest", &QuestManager::quest)
      .Field("currentQuestPosition", &QuestManager::currentQuestPosition)
      .Field("questTextDisplay", &QuestManager::questTextDisplay)
      .Method("UpdateQuest", &QuestManager::UpdateQuest)
      .Method("UpdateQuestPosition", &QuestManager::UpdateQuestPosition)
      .Method("UpdateUI", &QuestManager::UpdateUI);
}

void QuestManager::OnCreate() {
  // The display may come later in this activation than the manager.
  questTextDisplay = WorldLookup::FirstActive<QuestTextDisplay>();
  UpdateUI();
}

void QuestManager::OnEnable() { UpdateUI(); }

void QuestManager::UpdateQuest(std::string text) {
  quest = std::move(text);
  UpdateUI();
}

void QuestManager::UpdateQuestPosition(engine::Ref<engine::Transform> target) { currentQuestPosition = target; }

void QuestManager::UpdateUI() {
  // Retries the lookup that OnCreate may have made too early; a display already found is kept.
  if (!questTextDisplay) questTextDisplay = WorldLookup::FirstActive<QuestTextDisplay>();
  engine::Ref<engine::Text>(questTextDisplay->Text())->SetText(quest);
}

}  // namespace vesk
