/*
 * Keeps an on/off state, its graphic and its listeners in step. Clicks and both public setters end
 * in Set, which changes the state, then the graphic, then notifies if asked.
 */
#include "engine/ui/toggle.h"

#include "engine/core/type_builder.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::OnCreate() { onValueChanged.SetLabel(path() + " Toggle.onValueChanged"); }

// Set skips unchanged values, so the starting state has to reach the graphic here; listeners are
// not called.
void Toggle::OnEnable() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Setting the current value again does nothing, so a listener that sets the same value back does
  // not loop.
  if (on == isOn_) return;
  isOn_ = on;
  if (Graphic* g = graphic.get()) g->SetEnabled(on);
  // Invoked last, so listeners already see the new isOn and graphic.
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RegisterType() {
  Register<Toggle>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace engine
