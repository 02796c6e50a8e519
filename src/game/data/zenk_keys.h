#pragma once
// The toolkit's settings keys, given to ZenkPlayerPrefs (which decorates them). Their odd
// capitalisation is the on-device format.
#include <string_view>

namespace ZENKTOOLS::DataManagement {

class ZenkKeys {
 public:
  ZenkKeys() = delete;

  static constexpr std::string_view ENABLE_SHADOWS_KEY = "useSHadOWS";  // bool
  static constexpr std::string_view GRAPHICS_LEVEL_KEY = "graphicsLEveL";  // int 0..2
  static constexpr std::string_view CONTROLS_TYPE_KEY = "controlsType";  // int 0..2
  static constexpr std::string_view ENABLE_SOUND_KEY = "useSOunD";  // bool
  static constexpr std::string_view ENABLE_MUSIC_KEY = "usEMUsIc";  // bool
};

}  // namespace ZENKTOOLS::DataManagement
