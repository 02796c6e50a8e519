// Opens arbitrary bytes as the settings store file: a damaged or foreign file must be moved
// aside and a fresh store started, never a crash or a sanitizer report.
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/scratch_dir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz_support::ScratchDir scratch;
  engine::Log::SetStderr(false);
  const std::filesystem::path& dir = scratch.path;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  {
    std::ofstream out(dir / engine::SettingsStore::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::SettingsStore store = engine::SettingsStore::Open(dir);
  (void)store.GetInt("level");
  store.SetInt("level", 1);
  store.Save();
  return 0;
}
