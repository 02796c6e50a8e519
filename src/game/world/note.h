#pragma once
// A note shown on its reading panel. Opening it hides the touch controls and disables the player;
// closing raises onCloseEvent first and then gives control back.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"

namespace vesk {

class Note : public engine::Behaviour {
  VESK_TYPE(Note, engine::Behaviour)

  engine::Ref<engine::GameObject> noteUI;
  engine::Hook<> onCloseEvent;

  void ShowNoteUI(bool active);

  void OnCreate() override;

  static void RegisterType();
};

}  // namespace vesk
