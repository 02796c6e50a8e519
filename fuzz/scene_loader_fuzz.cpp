// Feeds arbitrary text to the scene loader as a scene, a template and a data asset. Errors are
// fine; crashes, hangs and sanitizer reports are not. Templates and assets the input names
// resolve under fuzz/assets/.
#include "engine/core/log.h"
#include "engine/scene/scene_checker.h"
#include "fuzz/fuzz_types.h"

#include <cstddef>
#include <cstdint>
#include <string_view>


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::SetStderr(false);
    fuzz_types::Register();
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string root = VESK_SOURCE_DIR "/fuzz/assets";
  for (const char* name : {"input.scene.yaml", "input.template.yaml", "input.asset.yaml"})
    (void)engine::SceneChecker::CheckText(text, name, root);
  return 0;
}
