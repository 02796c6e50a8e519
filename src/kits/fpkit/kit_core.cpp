/*
 * Creates the player and the optional managers, hands them to the world's KitSession and places
 * the player at the start point. The running state and the made objects are kept in that session,
 * so the queries and shut-down work from any core in the world. StartUp begins the session only
 * after everything has been made, then leaves its settings there as a recipe. RestartKit uses that
 * recipe when no live core is found.
 */
#include "kits/fpkit/kit_core.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/kit_session.h"
#include "kits/fpkit/live_instance.h"
#include "kits/fpkit/save_game_manager.h"

namespace fpkit {

namespace {
// Templates from scene files by default; tests and tools may install another way.
engine::GameObject* InstantiateTemplate(engine::World&, engine::Asset& asset) {
  auto* t = dynamic_cast<engine::Template*>(&asset);
  if (!t) {
    engine::Log::Error("{} is not a template", asset.assetPath());
    return nullptr;
  }
  return engine::SceneLoader::Instantiate(*t);  // errors are logged by the loader
}

// Built on the first call, so it is ready whenever the setter or Make first asks. Both work on
// this one object through the returned reference.
KitCore::Instantiator& TemplateInstantiator() {
  static KitCore::Instantiator instantiator = InstantiateTemplate;
  return instantiator;
}
}  // namespace

KitCore* KitCore::Instance() {
  static engine::Ref<KitCore> cache;
  return LiveInstance(cache);
}

void KitCore::SetTemplateInstantiator(Instantiator instantiator) { TemplateInstantiator() = std::move(instantiator); }

// An exception from the factory or the instantiator is reported and turned into null, so StartUp
// has a single kind of failure to handle.
engine::GameObject* KitCore::Make(const Factory& factory, engine::Asset* asset, const char* what) {
  try {
    if (factory) return factory(world());
    if (asset && TemplateInstantiator()) return TemplateInstantiator()(world(), *asset);
  } catch (...) {
    engine::World::ReportException(*this, std::string("StartUp creating the ") + what);
    return nullptr;
  }
  // Reached with an asset only if an empty instantiator was installed, because a default one is
  // there from the start.
  if (asset) engine::Log::Error("{}: no template instantiator is installed for the {}", path(), what);
  return nullptr;
}

const engine::Transform* KitCore::StartPoint() const {
  if (const engine::Transform* t = startPoint.get()) return t;
  if (!startPointName.empty()) {
    if (const engine::GameObject* o = world().Find(startPointName)) return &o->transform();
  }
  return nullptr;
}

bool KitCore::isRunning() const {
  const KitSession* s = KitSession::Find(world());
  return s && s->running();
}

engine::GameObject* KitCore::player() const {
  const KitSession* s = KitSession::Find(world());
  return s ? s->player() : nullptr;
}

engine::GameObject* KitCore::managers() const {
  const KitSession* s = KitSession::Find(world());
  return s ? s->managers() : nullptr;
}

bool KitCore::StartUp() {
  if (isRunning()) {
    engine::Log::Warning("{}: the kit is already running", path());
    return false;
  }
  engine::GameObject* player = Make(playerFactory_, playerTemplate.get(), "player");
  if (!player) {
    engine::Log::Error("{}: start-up failed: no player was made", path());
    return false;
  }
  // Only a warning: a player without the controller is accepted and start-up goes on.
  if (!player->GetComponentInChildren<FirstPersonController>(true))
    engine::Log::Warning("{}: the player {} has no FirstPersonController", path(), player->path());
  engine::GameObject* managers = nullptr;
  // With neither source set, managers stays null and that is no error; once one is set, failing to
  // make them fails the whole start-up.
  if (managersFactory_ || managersTemplate) {
    managers = Make(managersFactory_, managersTemplate.get(), "managers");
    if (!managers) {
      engine::Log::Error("{}: start-up failed: the managers were not made", path());
      // The session has not begun yet, so ending it would not remove this player; it has to be
      // destroyed here.
      engine::Destroy(*player);
      return false;
    }
  }
  InstallSceneLoader(managers);
  // Must come before PlacePlayerAtStart, which gets the player from the session. The start point's
  // name is handed over only when the kit is kept across loads.
  KitSession::Of(world()).Begin(*player, managers, keepAcrossLoads ? startPointName : std::string());
  PlacePlayerAtStart();
  if (keepAcrossLoads) {
    // Only an object without a parent is marked as kept; one that a factory put under a parent is
    // left as it is.
    if (!player->parent()) world().KeepAcrossLoads(*player);
    if (managers && !managers->parent()) world().KeepAcrossLoads(*managers);
  }
  // Stored only after success, so a failed attempt does not replace an earlier recipe. The
  // startPoint reference is not part of it, only the name.
  KitSession::Of(world()).Remember(
      {playerFactory_, managersFactory_, playerTemplate, managersTemplate, startPointName, keepAcrossLoads});
  return true;
}

bool KitCore::RestartKit() {
  engine::World* w = engine::World::Current();
  if (!w) return false;
  // A live core wins over the recipe and starts with its own current settings.
  if (KitCore* core = Instance()) return core->StartUp();
  const KitSession* session = KitSession::Find(*w);
  const KitSession::Recipe* recipe = session ? session->recipe() : nullptr;
  if (!recipe) {
    engine::Log::Error("KitCore: the kit cannot restart: it was never started in this world and no core is loaded");
    return false;
  }
  if (session->running()) {
    engine::Log::Warning("KitCore: the kit is already running");
    return false;
  }
  // A stand-in core, set up as the last one was, makes the kit; it goes at the end of the frame.
  engine::GameObject& holder = w->CreateGameObject("KitCore (restart)");
  // startUpOnCreate is false by default, so creating the component cannot start the kit before the
  // fields below are filled.
  auto& core = holder.AddComponent<KitCore>();
  core.playerFactory_ = recipe->playerFactory;
  core.managersFactory_ = recipe->managersFactory;
  core.playerTemplate = recipe->playerTemplate;
  core.managersTemplate = recipe->managersTemplate;
  core.startPointName = recipe->startPointName;
  core.keepAcrossLoads = recipe->keepAcrossLoads;
  const bool started = core.StartUp();
  // The player and managers are held by the session, not by this holder, so the kit goes on
  // running without it.
  engine::Destroy(holder);
  return started;
}

void KitCore::PlacePlayerAtStart() {
  engine::GameObject* p = player();
  if (!p) return;
  const engine::Transform* start = StartPoint();
  if (!start) {
    engine::Log::Warning("{}: no start point ('{}'); the player stays where it was made", path(), startPointName);
    return;
  }
  KitSession::PlacePlayer(*p, *start);
}

void KitCore::ShutDown() {
  if (KitSession* s = KitSession::Find(world())) s->End();
}

void KitCore::ShutDownKit() {
  engine::World* w = engine::World::Current();
  if (!w) return;
  if (KitSession* s = KitSession::Find(*w)) s->End();
}

void KitCore::OnCreate() {
  // Tested here as well as in StartUp, so that a scene loaded while the kit runs does not log the
  // "already running" warning.
  if (startUpOnCreate && !isRunning()) (void)StartUp();
}

void KitCore::InstallSceneLoader(engine::GameObject* managers) {
  SaveGameManager* saves = managers ? managers->GetComponentInChildren<SaveGameManager>(true) : nullptr;
  if (!saves) saves = SaveGameManager::Instance();
  if (!saves || saves->hasSceneLoader()) return;
  engine::World* w = &world();
  saves->SetSceneLoader([w](int buildIndex) {
    // Looked up on each load, not once at installation; without a scene manager the load reports
    // false.
    engine::SceneManager* scenes = w->GetSystem<engine::SceneManager>();
    if (!scenes) {
      engine::Log::Error("SaveGameManager: the world has no scene manager to change scene with");
      return false;
    }
    return scenes->LoadScene(buildIndex);
  });
}

void KitCore::RegisterType() {
  engine::Register<KitCore>()
      .Field("startPoint", &KitCore::startPoint)
      .Field("startPointName", &KitCore::startPointName)
      .Field("playerTemplate", &KitCore::playerTemplate)
      .Field("managersTemplate", &KitCore::managersTemplate)
      .Field("keepAcrossLoads", &KitCore::keepAcrossLoads)
      .Field("startUpOnCreate", &KitCore::startUpOnCreate)
      .Method("StartUp", &KitCore::Begin)
      .Method("ShutDown", &KitCore::ShutDown);
}

}  // namespace fpkit
