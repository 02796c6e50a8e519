// soundgen MANIFEST OUT_DIR: writes every sound the manifest names into OUT_DIR.
#include "recipes.h"
#include "synth.h"
#include "wav_writer.h"

#include <cstdio>
#include <filesystem>
#include <yaml-cpp/yaml.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen MANIFEST OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  YAML::Node root;
  try {
    root = YAML::LoadFile(argv[1]);
  } catch (const YAML::Exception& e) {
    std::fprintf(stderr, "%s:%d:%d: %s\n", argv[1], e.mark.line + 1, e.mark.column + 1, e.msg.c_str());
    return 1;
  }
  int failures = 0;
  for (const YAML::Node& s : root["sounds"]) {
    const auto name = s["name"].as<std::string>();
    const auto file = s["file"].as<std::string>();
    const auto length = s["length"].as<double>();
    auto samples = soundgen::Make(name, length);
    if (!samples) {
      std::fprintf(stderr, "%s:%d: no recipe for sound '%s'\n", argv[1], s.Mark().line + 1, name.c_str());
      ++failures;
      continue;
    }
    if (!soundgen::WriteWav(outDir / file, *samples, soundgen::kSampleRate)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", (outDir / file).c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
