/*
 * Writes the clown's playerHP into the text once per enabling, so a later change of the value
 * shows only after the component is enabled again.
 */
#include "game/modes/day_manager.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/enemy/killer_clown.h"

#include <string>

namespace vesk {

void DayManager::RegisterType() { engine::Register<DayManager>(); }

void DayManager::OnEnable() {
  const KillerClown& clown = *engine::Ref<KillerClown>(world().FindObjectOfType<KillerClown>());
  engine::Ref<engine::Text>(gameObject().GetComponent<engine::Text>())->SetText(std::to_string(clown.playerHP));
}

}  // namespace vesk
