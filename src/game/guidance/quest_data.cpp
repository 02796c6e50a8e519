/*
 * Forwards objective changes from the scene to the active quest manager, so a step needs no stored
 * reference to it.
 */
#include "game/guidance/quest_data.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/guidance/quest_manager.h"

namespace vesk {

namespace {

// The first active manager; a scene without one gets the engine's logged MissingReference.
engine::Ref<QuestManager> Manager(const engine::Component& from) {
  return from.world().FindObjectOfType<QuestManager>();
}

}  // namespace

void QuestData::RegisterType() {
  engine::Register<QuestData>()
      .Field("onCompleteEvent", &QuestData::onCompleteEvent)
      .Method("UpdateQuest", &QuestData::UpdateQuest)
      .Method("UpdateQuestPosition", &QuestData::UpdateQuestPosition)
      .Method("QuestComplete", &QuestData::QuestComplete);
}

void QuestData::UpdateQuest(std::string text) { Manager(*this)->UpdateQuest(std::move(text)); }

// Replaces only the position; the objective's text stays until UpdateQuest is called as well.
void QuestData::UpdateQuestPosition(engine::Ref<engine::Transform> target) {
  Manager(*this)->currentQuestPosition = target;
}

// Leaves the manager alone: what follows a finished step is decided by the hook's listeners.
void QuestData::QuestComplete() { onCompleteEvent.Invoke(); }

}  // namespace vesk
