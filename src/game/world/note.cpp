/*
 * One flag drives the reading panel, and the touch controls take its opposite.
 */
#include "game/world/note.h"

#include "engine/core/type_builder.h"
#include "game/world/panel_switch.h"

namespace vesk {

void Note::RegisterType() {
  engine::Register<Note>()
      .Field("noteUI", &Note::noteUI)
      .Field("onCloseEvent", &Note::onCloseEvent)
      .Method("ShowNoteUI", &Note::ShowNoteUI);
}

void Note::OnCreate() { onCloseEvent.SetLabel(path() + " Note.onCloseEvent"); }

void Note::ShowNoteUI(bool active) {
  noteUI->SetActive(active);
  PanelSwitch::SetControlsVisible(!active);
  if (active) {
    PanelSwitch::SetPlayerEnabled(false);
  } else {
    // Listeners run while the player is still disabled, and the enabling below overrides a
    // listener that disables the player.
    onCloseEvent.Invoke();
    PanelSwitch::SetPlayerEnabled(true);
  }
}

}  // namespace vesk
