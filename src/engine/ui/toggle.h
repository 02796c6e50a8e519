#pragma once
// An on/off switch: a click flips isOn; every change of isOn invokes onValueChanged(isOn). The
// checkmark graphic is enabled while on.
#include "engine/core/hook.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
  VESK_TYPE(Toggle, Selectable)
  static void RegisterType();

  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Hook<bool> onValueChanged;
  Ref<Graphic> graphic;  // the checkmark

  void OnCreate() override;
  void OnEnable() override;
  void OnPointerClick(const PointerEventData&) override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = true;
};

}  // namespace engine
