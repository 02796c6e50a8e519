// soundgen MANIFEST OUT_DIR: writes every sound the manifest describes into OUT_DIR.
#include "recipe.h"
#include "wav_writer.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <yaml-cpp/yaml.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen MANIFEST OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[2];
  std::error_code ec;
  // The error_code overload does not throw; if the folder cannot be made, the sounds fail one by
  // one at WriteWav below.
  std::filesystem::create_directories(outDir, ec);
  YAML::Node root;
  try {
    root = YAML::LoadFile(argv[1]);
  } catch (const YAML::Exception& e) {
    // yaml-cpp marks count lines and columns from 0, hence the + 1.
    std::fprintf(stderr, "%s:%d:%d: %s\n", argv[1], e.mark.line + 1, e.mark.column + 1, e.msg.c_str());
    return 1;
  }
  if (!root["sounds"] || !root["sounds"].IsSequence()) {
    std::fprintf(stderr, "%s: expected a 'sounds' list\n", argv[1]);
    return 1;
  }
  // Bad sounds are counted rather than ending the run, so one pass reports them all and still
  // writes the good ones.
  int failures = 0;
  std::set<std::string> names, files;
  for (const YAML::Node& s : root["sounds"]) {
    std::vector<std::string> errors;
    const auto recipe = soundgen::ReadRecipe(s, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s:%s\n", argv[1], e.c_str());
    if (!recipe) {
      ++failures;
      continue;
    }
    // This runs before rendering, so a later sound with the same file name does not overwrite the
    // earlier one. A repeated name stops the test before its file is recorded.
    if (!names.insert(recipe->name).second || !files.insert(recipe->file).second) {
      std::fprintf(stderr, "%s:%d: sound '%s' repeats a name or file of an earlier sound\n", argv[1],
                   s.Mark().line + 1, recipe->name.c_str());
      ++failures;
      continue;
    }
    if (!soundgen::WriteWav(outDir / recipe->file, soundgen::Render(*recipe), soundgen::kSampleRate)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", (outDir / recipe->file).c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
