#pragma once
// Base of the UI components: a behaviour that lives on an object with a RectTransform.
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiBehaviour : public Behaviour {
  VESK_TYPE(UiBehaviour, Behaviour)

  // Null when the object was made with a plain Transform (a setup mistake; logged by callers).
  [[nodiscard]] RectTransform* rectTransform() const;
};

}  // namespace engine
