#include "game/world/zenk_event_listener.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

void ZenkEventListener::RegisterType() {
  engine::Register<ZenkEventListener>()
      .Field("zenkEvent", &ZenkEventListener::zenkEvent)
      .Field("response", &ZenkEventListener::response)
      .Method("Respond", &ZenkEventListener::Respond);
}

void ZenkEventListener::OnCreate() { response.SetLabel(path() + " ZenkEventListener.response"); }
void ZenkEventListener::OnEnable() { zenkEvent->Register(this); }
void ZenkEventListener::OnDisable() {
  // The asset outlives scenes; a listener going away must not stay in its list.
  if (ZenkEvent* e = zenkEvent.get()) e->Deregister(this);
}
void ZenkEventListener::Respond() { response.Invoke(); }

}  // namespace ZENKTOOLS::Gameplay::EventSystem
