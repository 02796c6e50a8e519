#include "game/minigame/runner_fall.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_loader.h"
#include "game/minigame/ui_manager.h"

namespace vesk {

void RunnerFall::LieDown(engine::BoxCollider& collider, engine::Rigidbody* body) {
  collider.SetIsTrigger(true);
  if (!body) return;
  body->SetVelocity(glm::vec3(0.f));
  body->SetIsKinematic(true);
}

void RunnerFall::ShowBlood(UiManager& ui, engine::GameObject& runner) {
  engine::GameObject* blood = engine::SceneLoader::Instantiate(*ui.bloodeefect, &runner);
  if (!blood) return;
  blood->transform().SetLocalPosition({0.f, 1.3f, 0.f});
  // The scene keeps its template switched off; the copy is the one that shows.
  blood->SetActive(true);
}

}  // namespace vesk
