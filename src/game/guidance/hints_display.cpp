/*
 * Turns a hint request into a marker that every physics step moves. ShowHintContent stores the
 * manager and raises a flag; OnPhysicsStep reads the objective afresh, so a changed one is
 * followed, and lowers the flag on arrival. Initialize must run first, because both use the icon
 * it fetches.
 */
#include "game/guidance/hints_display.h"

#include "engine/app/analytics.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "kits/fpkit/first_person_controller.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace vesk {

void HintsDisplay::RegisterType() {
  engine::Register<HintsDisplay>().Method("ShowHintContent", &HintsDisplay::ShowHintContent);
}

void HintsDisplay::Initialize() {
  Indicator::Initialize();
  _icon = GetComponent<engine::Image>();
}

void HintsDisplay::ShowHintContent() {
  QuestManager* manager = world().FindObjectOfType<QuestManager>(true);
  if (!manager) {
    engine::Log::Error("{}: a hint needs a quest manager in the loaded scenes", path());
    return;
  }
  engine::Analytics::Event(kHintEvent);
  _questManager = manager;
  _icon->SetEnabled(true);
  _showHint = true;
}

void HintsDisplay::OnPhysicsStep() {
  // A missing objective only pauses the hint: the flag stays up and tracking resumes once a
  // position is set.
  if (!_showHint || !_questManager || !_questManager->currentQuestPosition) return;
  const glm::vec3 target = _questManager->currentQuestPosition->position();
  const engine::Ref<fpkit::FirstPersonController> player = fpkit::FirstPersonController::Current();
  // Halves go to the even neighbour: 1.5 and 2.5 both read 2.
  const float d = std::nearbyint(glm::distance(player->position(), target));
  SetIndicatorPosition(target);
  SetInfoText(fmt::format("{}", d));
  // The rounded value decides: 1.4 reads 1 and ends the hint, 1.5 reads 2 and keeps it.
  if (d <= 1.f) {
    _icon->SetEnabled(false);
    SetInfoText("");
    _showHint = false;
  }
}

}  // namespace vesk
