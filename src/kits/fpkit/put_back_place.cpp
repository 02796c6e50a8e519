#include "kits/fpkit/put_back_place.h"

#include "kits/fpkit/interactable.h"

namespace fpkit {

void PutBackPlace::OnCreate() { onPutBack.SetLabel(path() + " PutBackPlace.onPutBack"); }

bool PutBackPlace::Accepts(const Interactable& held) const {
  return isActiveAndEnabled() && !occupied_ && !acceptsItemId.empty() && held.item.id == acceptsItemId;
}

}  // namespace fpkit
