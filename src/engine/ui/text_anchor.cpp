/*
 * Registers the names of the TextAnchor values with the type builder.
 */
#include "engine/ui/text_anchor.h"

#include "engine/core/type_builder.h"

namespace engine {

// Names are paired with enumerators explicitly, so the order here is free. The order in the enum
// is not, since AlignmentOnAxis computes from it: MiddleRight is 5, so 5 % 3 = 2 gives 1 along X
// and 5 / 3 = 1 gives 0.5 along Y.
void RegisterTextAnchor() {
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
