#pragma once
// A fireplace that needs two candles lit: whichever candle is lit second raises onSuccessEvent
// (and any later lighting call raises it again).
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class FirePlace : public engine::Behaviour {
  VESK_TYPE(FirePlace, engine::Behaviour)

  engine::Hook<> onSuccessEvent;

  void FireCandle1();
  void FireCandle2();
  void Action();

  void OnCreate() override;

  static void RegisterType();

 protected:
  bool isCandle1onFire = false;
  bool isCandle2onFire = false;
};

}  // namespace vesk
