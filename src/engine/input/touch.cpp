/*
 * Registers the touch phase names, pairing each string with its enum value; a new phase needs its
 * own entry here to have a name.
 */
#include "engine/input/touch.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterTouchPhase() {
  RegisterEnum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                          {"Moved", TouchPhase::Moved},
                                          {"Stationary", TouchPhase::Stationary},
                                          {"Ended", TouchPhase::Ended},
                                          {"Canceled", TouchPhase::Canceled}});
}

}  // namespace engine
