/*
 * Decides whether a held object may go into this place, from the enabled state, the occupied flag
 * and the item id.
 */
#include "kits/fpkit/put_back_place.h"

#include "engine/core/type_builder.h"
#include "kits/fpkit/interactable.h"

namespace fpkit {

void PutBackPlace::OnCreate() { onPutBack.SetLabel(path() + " PutBackPlace.onPutBack"); }

bool PutBackPlace::Accepts(const Interactable& held) const {
  // An empty acceptsItemId matches nothing; without that test, a held item with an empty id would
  // fit.
  return isActiveAndEnabled() && !occupied_ && !acceptsItemId.empty() && held.item.id == acceptsItemId;
}

void PutBackPlace::RegisterType() {
  engine::Register<PutBackPlace>()
      .Field("acceptsItemId", &PutBackPlace::acceptsItemId)
      .Field("interactionDistance", &PutBackPlace::interactionDistance)
      .Field("onPutBack", &PutBackPlace::onPutBack)
      .Method("Vacate", &PutBackPlace::Vacate);
}

}  // namespace fpkit
