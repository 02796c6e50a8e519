#pragma once
// A ritual candle that needs a spider and a rat placed on it. Action (bound separately from the
// placing) raises onSuccess whenever both are there.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class Candle : public engine::Behaviour {
  VESK_TYPE(Candle, engine::Behaviour)

  engine::Hook<> onSuccess;

  void PlaceSpider() { isSpiderPlaced = true; }
  void PlaceRat() { isRatPlaced = true; }
  void Action();

  void OnCreate() override;

  static void RegisterType();

 protected:
  bool isSpiderPlaced = false;
  bool isRatPlaced = false;
};

}  // namespace vesk
