/*
 * Reads a YAML list of named sounds and decodes each clip the first time it is asked for. The
 * library owns the clips, so the returned pointers must not outlive it.
 */
#include "engine/audio/sound_library.h"

#include "engine/core/log.h"

#include <yaml-cpp/yaml.h>

namespace engine {

std::unique_ptr<SoundLibrary> SoundLibrary::Load(const std::filesystem::path& manifest,
                                                 const std::filesystem::path& soundDir) {
  auto lib = std::make_unique<SoundLibrary>();
  lib->dir_ = soundDir;
  try {
    YAML::Node root = YAML::LoadFile(manifest.string());
    const YAML::Node sounds = root["sounds"];
    if (!sounds || !sounds.IsSequence()) {
      Log::Error("{}: expected a 'sounds' list", manifest.string());
      return nullptr;
    }
    for (const YAML::Node& s : sounds) {
      if (!s["name"] || !s["file"] || !s["length"]) {
        // YAML marks count from 0, so 1 is added to match the lines an editor shows.
        Log::Error("{}:{}: a sound needs name, file and length", manifest.string(), s.Mark().line + 1);
        return nullptr;
      }
      lib->entries_.push_back({s["name"].as<std::string>(), s["file"].as<std::string>(), s["length"].as<double>()});
    }
  } catch (const YAML::Exception& e) {
    Log::Error("{}:{}:{}: {}", manifest.string(), e.mark.line + 1, e.mark.column + 1, e.msg);
    return nullptr;
  }
  return lib;
}

std::filesystem::path SoundLibrary::ManifestBeside(const std::filesystem::path& soundDir) {
  std::filesystem::path dir = soundDir;
  // For "build/sounds/", the first parent_path only removes the trailing slash; the next one gives
  // "build", and so "build/sounds.yaml".
  if (!dir.has_filename()) dir = dir.parent_path();  // "sounds/" names the folder too
  return dir.parent_path() / "sounds.yaml";
}

std::unique_ptr<SoundLibrary> SoundLibrary::LoadDefault() {
  return Load(ManifestBeside(AudioClip::soundRoot()), AudioClip::soundRoot());
}

AudioClip* SoundLibrary::Find(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  for (const Entry& e : entries_) {
    if (e.name != name) continue;
    std::unique_ptr<AudioClip> clip = AudioClip::Load(dir_ / e.file);
    AudioClip* raw = clip.get();
    // A failed load is cached as null too, so later lookups return null without touching the file.
    // When names repeat in the manifest, the first entry wins.
    clips_.emplace(e.name, std::move(clip));
    return raw;
  }
  return nullptr;
}

AudioClip* SoundLibrary::Get(std::string_view name) {
  AudioClip* clip = Find(name);
  if (!clip) Log::Error("sound '{}' is not in the sound manifest, or its file cannot be read", name);
  return clip;
}

}  // namespace engine
