#pragma once
// A drawer behaves as a door; its own type lets scenes and levels tell them apart.
#include "game/world/door.h"

namespace vesk {

class Drawer : public Door {
  VESK_TYPE(Drawer, Door)

  static void RegisterType();
};

}  // namespace vesk
