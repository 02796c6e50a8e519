/*
 * Two entry points, also registered by name, drive the animator on the same object: one sets a
 * bool to the caller's value, the other fires a trigger and activates the referenced object.
 */
#include "game/world/police.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"

namespace vesk {

void Police::RegisterType() {
  engine::Register<Police>()
      .Field("librabyKey", &Police::librabyKey)
      .Method("SetAttackStatus", &Police::SetAttackStatus)
      .Method("GiveKey", &Police::GiveKey);
}

void Police::SetAttackStatus(bool active) {
  engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("isBeingAttacking", active);
}

void Police::GiveKey() {
  engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetTrigger("giveKey");
  librabyKey->SetActive(true);
}

}  // namespace vesk
