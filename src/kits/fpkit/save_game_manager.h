#pragma once
// Saved games: every saveable object's record in one JSON file in the user data directory. A
// damaged file is refused as a whole (logged, nothing restored) and the game goes on. Also new
// game and the scene change that does not save.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "kits/fpkit/save_result.h"

#include <filesystem>
#include <functional>
#include <string>

namespace fpkit {

class SaveGameManager : public engine::Behaviour {
  VESK_TYPE(SaveGameManager, engine::Behaviour)
  static void RegisterType();

  // File name inside the directory; no path separators.
  std::string fileName = "savegame.json";
  // Restore the saved game, when there is one, on this manager's first frame (a continued game).
  bool loadOnStart = false;
  engine::Hook<> onSaved;
  engine::Hook<> onLoaded;

  // The first live manager of the current world; null when there is none.
  [[nodiscard]] static SaveGameManager* Instance();

  // Where saves go; empty (the default) means the application's user data directory.
  void SetDirectory(std::filesystem::path dir) { directory_ = std::move(dir); }
  [[nodiscard]] std::filesystem::path savePath() const;
  [[nodiscard]] bool HasSavedGame() const;

  // Records every saveable object of the loaded scenes, active or not.
  [[nodiscard]] SaveResult SaveGame();
  // Restores the saveables whose keys the file holds; the others keep their state. A missing
  // or damaged file fails without touching any object.
  [[nodiscard]] SaveResult LoadGame();
  // Forgets the saved game. False (logged) when the file exists and cannot be removed.
  [[nodiscard]] bool NewGame();

  // Switches scene through the loader the game installed; false (logged) without one or when
  // the loader refuses. ChangeScene saves first and does not switch when saving fails.
  [[nodiscard]] bool ChangeSceneWithoutSaving(int buildIndex);
  [[nodiscard]] bool ChangeScene(int buildIndex);
  // The kit does not own scene loading; the game hands in how to switch. [buildIndex >= 0]
  void SetSceneLoader(std::function<bool(int buildIndex)> loader) { loader_ = std::move(loader); }
  [[nodiscard]] bool hasSceneLoader() const { return static_cast<bool>(loader_); }

  // For scene bindings (results are logged).
  void Save();
  void Load();
  void StartNewGame();
  void LoadSceneWithoutSaving(int buildIndex);

  void OnCreate() override;
  void OnStart() override;

 private:
  std::filesystem::path directory_;
  std::function<bool(int)> loader_;
};

}  // namespace fpkit
