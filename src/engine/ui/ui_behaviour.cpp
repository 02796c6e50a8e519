/*
 * Finds a UI component's RectTransform by testing the transform's runtime type before the cast.
 */
#include "engine/ui/ui_behaviour.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const {
  Transform& t = transform();
  return t.GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(&t) : nullptr;
}

}  // namespace engine
