/*
 * Each lighting call sets its own flag and then runs the shared check itself, so no separate
 * Action call is needed.
 */
#include "game/world/fire_place.h"

#include "engine/core/type_builder.h"

namespace vesk {

void FirePlace::RegisterType() {
  engine::Register<FirePlace>()
      .Field("isCandle1onFire", &FirePlace::isCandle1onFire)
      .Field("isCandle2onFire", &FirePlace::isCandle2onFire)
      .Field("onSuccessEvent", &FirePlace::onSuccessEvent)
      .Method("FireCandle1", &FirePlace::FireCandle1)
      .Method("FireCandle2", &FirePlace::FireCandle2)
      .Method("Action", &FirePlace::Action);
}

void FirePlace::OnCreate() { onSuccessEvent.SetLabel(path() + " FirePlace.onSuccessEvent"); }

void FirePlace::FireCandle1() {
  isCandle1onFire = true;
  Action();
}

void FirePlace::FireCandle2() {
  isCandle2onFire = true;
  Action();
}

void FirePlace::Action() {
  // Lighting candle 2 first leaves the other flag false and raises nothing; lighting candle 1 then
  // passes the test.
  if (isCandle1onFire && isCandle2onFire) onSuccessEvent.Invoke();
}

}  // namespace vesk
