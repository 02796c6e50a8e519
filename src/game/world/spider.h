#pragma once
// A spider that can be killed: it stops attacking, its dead body shows and it goes.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class Spider : public engine::Behaviour {
  VESK_TYPE(Spider, engine::Behaviour)

  engine::Ref<engine::GameObject> spiderDead;

  void KillSpider();

  static void RegisterType();
};

}  // namespace vesk
