/*
 * Remembers the running player and managers so that later calls can move or destroy them. Begin
 * stores both references and a start point name, SceneActivated reads them when another scene
 * comes up, and End destroys the objects and empties the references. Of adds the session when the
 * world lacks one, while Find just looks.
 */
#include "kits/fpkit/kit_session.h"

#include "engine/core/world.h"
#include "kits/fpkit/first_person_controller.h"

namespace fpkit {

namespace {

// Depth first, a parent before its children: a deep match under the first child wins over a
// shallow one under the second.
engine::GameObject* FindBelow(engine::GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (const auto& child : o.children())
    if (engine::GameObject* found = FindBelow(*child, name)) return found;
  return nullptr;
}

}  // namespace

KitSession& KitSession::Of(engine::World& world) {
  if (KitSession* s = Find(world)) return *s;
  return world.AddSystem<KitSession>();
}

KitSession* KitSession::Find(engine::World& world) { return world.GetSystem<KitSession>(); }

void KitSession::Begin(engine::GameObject& player, engine::GameObject* managers, std::string startPointName) {
  player_ = &player;
  managers_ = managers;
  startPointName_ = std::move(startPointName);
}

void KitSession::End() {
  if (engine::GameObject* m = managers_.get()) engine::Destroy(*m);
  if (engine::GameObject* p = player_.get()) engine::Destroy(*p);
  // With player_ empty, SceneActivated returns early, so the start point name left behind has no
  // effect.
  managers_.reset();
  player_.reset();
}

void KitSession::PlacePlayer(engine::GameObject& player, const engine::Transform& start) {
  player.transform().SetPosition(start.position());
  if (auto* fpc = player.GetComponentInChildren<FirstPersonController>(true)) fpc->SetLook(start.eulerAngles().y);
  else player.transform().SetRotation(start.rotation());
}

engine::GameObject* KitSession::FindInScene(const engine::Scene& scene, const std::string& name) {
  for (const auto& root : scene.roots())
    if (engine::GameObject* found = FindBelow(*root, name)) return found;
  return nullptr;
}

void KitSession::SceneActivated(engine::World&, engine::Scene& scene) {
  engine::GameObject* player = player_.get();
  // A player that already belongs to the activated scene stays where it stands.
  if (!player || startPointName_.empty() || &player->scene() == &scene) return;
  if (engine::GameObject* start = FindInScene(scene, startPointName_)) PlacePlayer(*player, start->transform());
}

}  // namespace fpkit
