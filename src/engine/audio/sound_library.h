#pragma once
// The game's named sounds, as listed by the manifest sounds.yaml (name, file, length in seconds)
// and generated into the build's assets. The manifest is copied beside the sound folder there,
// and installed beside it, so a game run from anywhere finds both. Clips load on first use and
// live as long as the library.
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundLibrary {
 public:
  struct Entry {
    std::string name;
    std::string file;  // relative to the sound folder
    double length = 0; // seconds, as generated
  };

  // Reads the manifest; sounds are read from `soundDir`. Null (logged with file and line) when
  // the manifest is missing or malformed.
  [[nodiscard]] static std::unique_ptr<SoundLibrary> Load(const std::filesystem::path& manifest,
                                                          const std::filesystem::path& soundDir);
  // The sounds of AudioClip::soundRoot() (this build's, or the installed game's once the app
  // points it there) and the manifest beside that folder.
  [[nodiscard]] static std::unique_ptr<SoundLibrary> LoadDefault();
  // `soundDir`/../sounds.yaml.
  [[nodiscard]] static std::filesystem::path ManifestBeside(const std::filesystem::path& soundDir);

  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  // Null, silently, for unknown names or unreadable files.
  [[nodiscard]] AudioClip* Find(std::string_view name);
  // The same, logging what was asked for.
  [[nodiscard]] AudioClip* Get(std::string_view name);

 private:
  std::vector<Entry> entries_;
  std::filesystem::path dir_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
