/*
 * Two flags, which nothing here clears, gate one success hook.
 */
#include "game/world/candle.h"

#include "engine/core/type_builder.h"

namespace vesk {

void Candle::RegisterType() {
  engine::Register<Candle>()
      .Field("isSpiderPlaced", &Candle::isSpiderPlaced)
      .Field("isRatPlaced", &Candle::isRatPlaced)
      .Field("onSuccess", &Candle::onSuccess)
      .Method("PlaceSpider", &Candle::PlaceSpider)
      .Method("PlaceRat", &Candle::PlaceRat)
      .Method("Action", &Candle::Action);
}

void Candle::OnCreate() { onSuccess.SetLabel(path() + " Candle.onSuccess"); }

void Candle::Action() {
  // Placing only sets a flag, so an Action call made after the spider alone does nothing and has
  // to come again once the rat is placed.
  if (isSpiderPlaced && isRatPlaced) onSuccess.Invoke();
}

}  // namespace vesk
