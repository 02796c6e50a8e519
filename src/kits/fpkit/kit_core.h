#pragma once
// Start-up and shut-down of the kit: start-up creates the player and the kit's managers and
// places the player at the scene's start point; shut-down destroys what start-up made (in this
// world, whichever core started it: see KitSession). Objects come from factories the game (or a
// test) hands in, or from templates once an instantiator is installed, so the kit does not
// depend on the scene loader.
#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <functional>
#include <string>

namespace fpkit {

class KitCore : public engine::Behaviour {
  VESK_TYPE(KitCore, engine::Behaviour)
  static void RegisterType();

  using Factory = std::function<engine::GameObject*(engine::World&)>;
  using Instantiator = std::function<engine::GameObject*(engine::World&, engine::Asset&)>;

  // Where the player appears; when empty, the active object named `startPointName`, else the
  // origin (with a warning).
  engine::Ref<engine::Transform> startPoint;
  std::string startPointName = "PlayerStart";
  engine::Ref<engine::Asset> playerTemplate;
  engine::Ref<engine::Asset> managersTemplate;
  // Keep what start-up made across scene loads (the kit outlives a scene switch), and move the
  // player to each newly activated scene's object named `startPointName`.
  bool keepAcrossLoads = true;
  // Start up when created (a scene that plays without a menu before it); nothing when the kit
  // already runs.
  bool startUpOnCreate = false;

  // The first live core of the current world; null when there is none.
  [[nodiscard]] static KitCore* Instance();
  // How templates become objects (the scene facility installs this); process-wide.
  static void SetTemplateInstantiator(Instantiator instantiator);

  // Factories win over templates. The managers are optional: without either, none are made.
  void SetPlayerFactory(Factory f) { playerFactory_ = std::move(f); }
  void SetManagersFactory(Factory f) { managersFactory_ = std::move(f); }

  // False (logged, nothing left behind) when already running or the player cannot be made.
  [[nodiscard]] bool StartUp();
  // Destroys the player and managers start-up made; nothing when not running.
  void ShutDown();
  // The same for the current world's kit, also from a scene that holds no core (the kit was
  // started in another scene and kept across loads). Nothing when it does not run.
  static void ShutDownKit();
  // Starts the current world's kit again as its last start-up did, also from a scene that holds
  // no core (the kit was shut down in another scene, whose core is gone). A live core of the
  // loaded scenes is used when there is one. False (logged) when the kit runs, or when it was
  // never started in this world and no core is loaded.
  [[nodiscard]] static bool RestartKit();
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] engine::GameObject* player() const;
  [[nodiscard]] engine::GameObject* managers() const;
  // Moves the player to the current start point (after a scene switch, for example).
  void PlacePlayerAtStart();

  // For scene bindings (the result is logged).
  void Begin() { (void)StartUp(); }

  void OnCreate() override;

 private:
  [[nodiscard]] engine::GameObject* Make(const Factory& factory, engine::Asset* asset, const char* what);
  [[nodiscard]] const engine::Transform* StartPoint() const;
  // Gives the save manager of the managers (or of the scene) the engine's direct scene load,
  // unless the game installed its own.
  void InstallSceneLoader(engine::GameObject* managers);

  Factory playerFactory_;
  Factory managersFactory_;
};

}  // namespace fpkit
