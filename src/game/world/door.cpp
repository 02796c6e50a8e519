/*
 * Keeps isClosed and the animator's boolean in step: the first frame pushes the starting flag, and
 * Open and Close write both.
 */
#include "game/world/door.h"

#include "engine/core/type_builder.h"

namespace vesk {

void Door::RegisterType() {
  engine::Register<Door>()
      .Field("isClosed", &Door::isClosed)
      .Field("animator", &Door::animator)
      .Method("Open", &Door::Open)
      .Method("Close", &Door::Close);
}

void Door::OnStart() {
  // The lookup replaces whatever the field held before.
  animator = GetComponent<engine::Animator>();
  animator->SetBool(kClosedParameter, isClosed);
}

void Door::Open() {
  isClosed = false;
  animator->SetBool(kClosedParameter, false);
}

void Door::Close() {
  isClosed = true;
  animator->SetBool(kClosedParameter, true);
}

}  // namespace vesk
