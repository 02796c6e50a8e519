/*
 * Killing clears the attack flag on the animator, activates the object that stands for the dead
 * body, and deactivates the spider's own object last.
 */
#include "game/world/spider.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"

namespace vesk {

void Spider::RegisterType() {
  engine::Register<Spider>().Field("spiderDead", &Spider::spiderDead).Method("KillSpider", &Spider::KillSpider);
}

void Spider::KillSpider() {
  engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("isAttacking", false);
  spiderDead->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace vesk
