// Opens arbitrary bytes as the settings store file: a damaged or foreign file must be moved
// aside and a fresh store started, never a crash or a sanitizer report.
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// One scratch folder per run, removed when the fuzzer exits.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDir scratch = [] {
    engine::Log::SetStderr(false);
    return ScratchDir();
  }();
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
