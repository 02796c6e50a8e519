/*
 * Registers the four slide directions by name with the type system, giving the direction fields of
 * Slider and Scrollbar named values.
 */
#include "engine/ui/slide_direction.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterSlideDirection() {
  RegisterEnum<SlideDirection>("SlideDirection", {{"LeftToRight", SlideDirection::LeftToRight},
                                                  {"RightToLeft", SlideDirection::RightToLeft},
                                                  {"BottomToTop", SlideDirection::BottomToTop},
                                                  {"TopToBottom", SlideDirection::TopToBottom}});
}

}  // namespace engine
