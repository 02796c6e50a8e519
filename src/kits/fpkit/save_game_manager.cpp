/*
 * Gathers the records of the world's saveables into one file and hands them back on load, matched
 * by key. SaveGame checks and captures everything before it writes, and LoadGame reads and parses
 * the whole file before it restores anything, so an early failure leaves the old file or the
 * objects alone. The hooks fire after the work is done. Scene changes go through a loader
 * installed from outside, and the void methods at the end drop the results so that bindings can
 * call them.
 */
#include "kits/fpkit/save_game_manager.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "kits/fpkit/live_instance.h"
#include "kits/fpkit/save_file.h"
#include "kits/fpkit/saveable_object.h"

#include <cmath>
#include <map>
#include <set>

namespace fpkit {

namespace {

// Passes the result through unchanged, so a call can be logged and tested in one expression.
SaveResult Logged(SaveResult r, std::string_view what) {
  if (!r) engine::Log::Error("{}: {}", what, r.error);
  return r;
}

}  // namespace

SaveGameManager* SaveGameManager::Instance() {
  // The cache outlives a world; LiveInstance compares the cached component's world with the
  // current one and searches again when they differ.
  static engine::Ref<SaveGameManager> cache;
  return LiveInstance(cache);
}

void SaveGameManager::OnCreate() {
  onSaved.SetLabel(path() + " SaveGameManager.onSaved");
  onLoaded.SetLabel(path() + " SaveGameManager.onLoaded");
}

void SaveGameManager::OnStart() {
  // Checking for the file first keeps a first run, which has no save yet, from logging a load
  // error.
  if (loadOnStart && HasSavedGame()) (void)LoadGame();
}

std::filesystem::path SaveGameManager::savePath() const {
  const std::filesystem::path dir = directory_.empty() ? engine::Application::dataDirectory() : directory_;
  // An empty path tells the callers that there is no directory; joining would give a bare file
  // name relative to the working directory.
  if (dir.empty()) return {};
  return dir / fileName;
}

bool SaveGameManager::HasSavedGame() const {
  const auto p = savePath();
  std::error_code ec;
  // The error_code overload turns a file system error into false instead of an exception.
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

SaveResult SaveGameManager::SaveGame() {
  const auto file = savePath();
  if (file.empty()) return Logged(SaveResult::Failure("no user data directory"), "Saving the game failed");
  std::vector<SaveEntry> entries;
  std::set<std::string> keys;
  for (SaveableObject* s : world().FindObjectsOfType<SaveableObject>(true)) {
    SaveEntry e{s->saveKey(), {}};
    // A file with a key twice is refused on load, so writing it would lose the whole save.
    if (!keys.insert(e.key).second)
      return Logged(SaveResult::Failure("two saveables share the key '" + e.key + "' (give one a saveId)"),
                    "Saving the game failed");
    try {
      e.record = s->CaptureState();
    } catch (...) {
      engine::World::ReportException(*s, "CaptureState");
      // One failed capture abandons the save before anything is written, so the previous file
      // survives.
      return SaveResult::Failure("capturing " + e.key + " failed");
    }
    // JSON has no NaN or infinity: the library would write null, and ReadEntry would then refuse
    // the whole file on load.
    if (!std::isfinite(e.record.floatValue))
      return Logged(SaveResult::Failure(e.key + " gave a float that is not finite"), "Saving the game failed");
    entries.push_back(std::move(e));
  }
  if (auto r = Logged(SaveFile::WriteAtomically(file, SaveFile::Serialize(entries)), "Saving the game failed"); !r)
    return r;
  onSaved.Invoke();
  return SaveResult::Success();
}

SaveResult SaveGameManager::LoadGame() {
  const auto file = savePath();
  if (file.empty()) return Logged(SaveResult::Failure("no user data directory"), "Loading the saved game failed");
  std::string text;
  if (auto r = Logged(SaveFile::Read(file, text), "Loading the saved game failed"); !r) return r;
  std::vector<SaveEntry> entries;
  if (auto r = SaveFile::Parse(text, entries); !r) {
    return Logged(SaveResult::Failure("the saved game " + file.string() + " is damaged (" + r.error + ")"),
                  "Loading the saved game refused");
  }
  // The map points into entries, so that vector must stay unchanged until the restore loop ends.
  std::map<std::string, const SaveRecord*> byKey;
  for (const SaveEntry& e : entries) byKey.emplace(e.key, &e.record);
  // Collect first: restoring may activate or deactivate objects.
  const auto saveables = world().FindObjectsOfType<SaveableObject>(true);
  std::vector<engine::Ref<SaveableObject>> targets(saveables.begin(), saveables.end());
  for (const auto& ref : targets) {
    SaveableObject* s = ref.get();
    // An earlier RestoreState may have destroyed this object, hence the references and this test.
    if (!s) continue;
    auto it = byKey.find(s->saveKey());
    if (it == byKey.end()) continue;
    try {
      s->RestoreState(*it->second);
    } catch (...) {
      // A throwing object does not stop the rest: the loop goes on, onLoaded fires and the load
      // counts as a success.
      engine::World::ReportException(*s, "RestoreState");
    }
  }
  onLoaded.Invoke();
  return SaveResult::Success();
}

bool SaveGameManager::NewGame() {
  const auto file = savePath();
  if (file.empty()) {
    engine::Log::Error("Starting a new game failed: no user data directory");
    return false;
  }
  std::error_code ec;
  // Removing a file that does not exist sets no error, so a new game without a save succeeds.
  std::filesystem::remove(file, ec);
  if (ec) {
    engine::Log::Error("Starting a new game failed: cannot remove {}: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

bool SaveGameManager::ChangeSceneWithoutSaving(int buildIndex) {
  if (!loader_) {
    engine::Log::Error("{}: no scene loader is installed; cannot change to scene {}", path(), buildIndex);
    return false;
  }
  // A negative index is refused before the loader sees it.
  if (buildIndex < 0 || !loader_(buildIndex)) {
    engine::Log::Error("{}: changing to scene {} was refused", path(), buildIndex);
    return false;
  }
  return true;
}

bool SaveGameManager::ChangeScene(int buildIndex) {
  // The save stands, and onSaved has fired, even if the scene change is refused afterwards.
  if (!SaveGame()) return false;
  return ChangeSceneWithoutSaving(buildIndex);
}

void SaveGameManager::Save() { (void)SaveGame(); }
void SaveGameManager::Load() { (void)LoadGame(); }
void SaveGameManager::StartNewGame() { (void)NewGame(); }
void SaveGameManager::LoadSceneWithoutSaving(int buildIndex) { (void)ChangeSceneWithoutSaving(buildIndex); }

// Two bound names differ from their C++ methods: "NewGame" calls StartNewGame and
// "ChangeSceneWithoutSaving" calls LoadSceneWithoutSaving, the void forms.
void SaveGameManager::RegisterType() {
  engine::Register<SaveGameManager>()
      .Field("fileName", &SaveGameManager::fileName)
      .Field("loadOnStart", &SaveGameManager::loadOnStart)
      .Field("onSaved", &SaveGameManager::onSaved)
      .Field("onLoaded", &SaveGameManager::onLoaded)
      .Method("Save", &SaveGameManager::Save)
      .Method("Load", &SaveGameManager::Load)
      .Method("NewGame", &SaveGameManager::StartNewGame)
      .Method("ChangeSceneWithoutSaving", &SaveGameManager::LoadSceneWithoutSaving);
}

}  // namespace fpkit
