// Feeds arbitrary text to the ad identifiers' parser: errors are fine, crashes are not.
#include "engine/core/log.h"
#include "game/ads/mediation_settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  std::string error;
  (void)vesk::MediationSettings::LoadText(std::string(reinterpret_cast<const char*>(data), size), error, "fuzz");
  return 0;
}
