// Feeds arbitrary bytes to the layer-names configuration reader: a bad file must be refused with
// a logged error, never a crash.
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "fuzz/scratch_dir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz_support::ScratchDir scratch;
  engine::Log::SetStderr(false);
  const std::filesystem::path file = scratch.path / "layers.yaml";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)engine::LayerMask::LoadNames(file);
  return 0;
}
