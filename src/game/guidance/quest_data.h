#pragma once
// A step of a level's quest chain, wired in the scene: its operations rewrite the current
// objective through the scene's quest manager (looked up at every call) and raise its own
// completion hook.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <string>

namespace vesk {

class QuestData : public engine::Behaviour {
  VESK_TYPE(QuestData, engine::Behaviour)

  static void RegisterType();

  engine::Hook<> onCompleteEvent;

  void UpdateQuest(std::string text);
  void UpdateQuestPosition(engine::Ref<engine::Transform> target);
  void QuestComplete();
};

}  // namespace vesk
