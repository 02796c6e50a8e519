#include "engine/input/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/input/cursor.h"
#include "engine/input/input_event.h"
#include "engine/input/touch.h"

#include <string>
#include <vector>

namespace engine {
namespace {

void RegisterKeys() {
  EnumInfo& info = EnumOf<Key>("Key");
  if (!info.values.empty()) return;
  info.name = "Key";
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    const auto key = static_cast<Key>(i);
    info.values.emplace_back(std::string(KeyName(key)), static_cast<std::int64_t>(i));
  }
}

}  // namespace

void RegisterInputTypes() {
  RegisterKeys();
  RegisterEnum<MouseButton>("MouseButton",
                            {{"Left", MouseButton::Left}, {"Right", MouseButton::Right}, {"Middle", MouseButton::Middle}});
  RegisterEnum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                          {"Moved", TouchPhase::Moved},
                                          {"Stationary", TouchPhase::Stationary},
                                          {"Ended", TouchPhase::Ended},
                                          {"Canceled", TouchPhase::Canceled}});
  RegisterEnum<CursorLockMode>("CursorLockMode", {{"None", CursorLockMode::None},
                                                  {"Locked", CursorLockMode::Locked},
                                                  {"Confined", CursorLockMode::Confined}});
}

}  // namespace engine
