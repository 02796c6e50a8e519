/*
 * Registers the four insets by name with the type system, each bound directly to its member.
 */
#include "engine/ui/rect_offset.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterRectOffset() {
  Register<RectOffset>()
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
