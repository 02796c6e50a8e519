// Feeds arbitrary bytes to the layer-names configuration reader: a bad file must be refused with
// a logged error, never a crash.
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// One scratch file per run, removed when the fuzzer exits.
struct ScratchFile {
  ScratchFile()
      : path(std::filesystem::temp_directory_path() / ("vesk-layers-fuzz-" + std::to_string(::getpid()) + ".yaml")) {}
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  std::filesystem::path path;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile scratch = [] {
    engine::Log::SetStderr(false);
    return ScratchFile();
  }();
  {
    std::ofstream out(scratch.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)engine::LayerMask::LoadNames(scratch.path);
  return 0;
}
