/*
 * Finds what the player can act on by casting a ray each frame, and carries one object in front of
 * the camera. OnUpdate refreshes the target or the put-back place before it reads the interact
 * press, so a press acts on this frame's result. Interact either puts the held object back or
 * forwards to the target, whose drag kind comes back through Hold. OnLateUpdate then moves the
 * held object to the camera.
 */
#include "kits/fpkit/interaction_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/put_back_place.h"

namespace fpkit {

namespace {

// The ray starts inside the player's own capsule and may pass the carried object; hits on
// those are skipped by starting again just past them.
constexpr int kMaxSkips = 4;
// Metres added beyond a skipped hit, so that the next ray does not begin exactly on the surface it
// just met.
constexpr float kSkipEpsilon = 1e-3f;

bool IsPartOf(const engine::GameObject& o, const engine::GameObject* root) { return root && o.IsChildOf(*root); }

}  // namespace

// Reuses the cached manager while it is alive, in the current world and on an active object;
// otherwise it searches again and may return null. The cache must be checked against the world
// because it is static and shared by all of them.
InteractionManager* InteractionManager::Instance() {
  static engine::Ref<InteractionManager> cache;
  engine::World* w = engine::World::Current();
  if (!w) return nullptr;
  if (InteractionManager* c = cache.get(); c && &c->world() == w && c->gameObject().activeInHierarchy()) return c;
  cache.reset();
  for (InteractionManager* m : w->FindObjectsOfType<InteractionManager>()) {
    if (!m->duplicate_) {
      cache = m;
      break;
    }
  }
  return cache.get();
}

void InteractionManager::OnCreate() {
  onInteractAvailableChanged.SetLabel(path() + " InteractionManager.onInteractAvailableChanged");
  for (InteractionManager* m : world().FindObjectsOfType<InteractionManager>(true)) {
    if (m != this && !m->duplicate_) {
      engine::Log::Warning("{}: a second interaction manager (the first is {}); destroying it", path(), m->path());
      // Marked before Destroy, so that Instance() and the OnCreate of later managers pass over
      // this one for as long as it can still be found.
      duplicate_ = true;
      engine::Destroy(*this);
      return;
    }
  }
}

// Resolved afresh on each call, so a camera or player that appears later is picked up. The player
// is asked twice because its own transform is the last resort, behind the tagged camera.
engine::Transform* InteractionManager::Origin() const {
  if (engine::Transform* t = rayOrigin.get()) return t;
  if (FirstPersonController* p = FirstPersonController::Current()) {
    if (engine::Transform* pivot = p->cameraPivot.get()) return pivot;
  }
  if (engine::GameObject* cam = world().FindWithTag("MainCamera")) return &cam->transform();
  if (FirstPersonController* p = FirstPersonController::Current()) return &p->transform();
  return nullptr;
}

bool InteractionManager::CheckNow() {
  // Cleared first, so that a missing origin or a ray that hits nothing reports "not available"
  // instead of the previous target.
  target_.reset();
  place_.reset();
  engine::Transform* origin = Origin();
  if (origin) {
    const FirstPersonController* player = FirstPersonController::Current();
    const engine::GameObject* playerRoot = player ? &player->gameObject() : nullptr;
    const engine::GameObject* heldRoot = held_ ? &held_->gameObject() : nullptr;
    glm::vec3 from = origin->position();
    const glm::vec3 dir = origin->forward();
    float travelled = 0.f;
    // With kMaxSkips at 4 the loop casts at most five rays.
    for (int i = 0; i <= kMaxSkips && travelled < rayLength; ++i) {
      auto hit = engine::Physics::Raycast(world(), from, dir, rayLength - travelled, layerMask);
      if (!hit || !hit->collider) break;
      const engine::GameObject& o = hit->collider->gameObject();
      if (IsPartOf(o, playerRoot) || IsPartOf(o, heldRoot)) {
        // With rayLength 10, a hit on the player's own capsule at 0.3 m moves the start on by
        // 0.301 m and leaves 9.699 m to cast. A surface 1.2 m further on then counts as 1.501 m
        // from the origin.
        travelled += hit->distance + kSkipEpsilon;
        from = from + dir * (hit->distance + kSkipEpsilon);
        continue;
      }
      const float distance = travelled + hit->distance;
      // Carrying decides what is looked for, so target_ and place_ are never both set.
      if (Interactable* h = held_.get()) {
        PutBackPlace* place = o.GetComponentInParent<PutBackPlace>();
        if (place && place->Accepts(*h) && distance <= place->interactionDistance) place_ = place;
      } else {
        Interactable* it = o.GetComponentInParent<Interactable>();
        if (it && it->isActiveAndEnabled() && distance <= it->interactionDistance) target_ = it;
      }
      break;  // the nearest surface hides whatever is behind it
    }
  }
  Publish(canInteract());
  // Read again, because the callback or a listener may have changed the target or place during
  // Publish.
  return canInteract();
}

void InteractionManager::Publish(bool available) {
  if (callback_) {
    // An exception from the callback is reported and goes no further, so the hook below still gets
    // its change.
    try {
      callback_(available);
    } catch (...) {
      engine::World::ReportException(*this, "interact-available callback");
    }
  }
  if (available != lastAvailable_) {
    // Stored before the hook runs, so a listener that calls CheckNow() does not raise the same
    // change twice. It starts as false, so the first change raised is to true.
    lastAvailable_ = available;
    onInteractAvailableChanged.Invoke(available);
  }
}

void InteractionManager::OnUpdate() {
  CheckNow();
  // The check above runs even while the player is disabled, so the callback keeps getting results;
  // only the press is ignored.
  if (!playerEnabled_) return;
  const InputManager* input = InputManager::Instance();
  if (input && input->InteractPressed()) Interact();
}

void InteractionManager::Interact() {
  // held_ is tested as well because PutBack dereferences it, and the carried object may have been
  // destroyed since the check.
  if (PutBackPlace* place = place_.get(); place && held_) {
    PutBack(*place);
    return;
  }
  if (held_) return;  // hands are full
  if (Interactable* t = target_.get()) t->Interact();
}

void InteractionManager::EnablePlayer() {
  playerEnabled_ = true;
  if (FirstPersonController* p = FirstPersonController::Current()) p->SetInputEnabled(true);
  if (lockPointer) {
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
  }
}

// Frees the pointer whatever lockPointer says, while EnablePlayer locks it only when that is set.
// A carried object stays in hand.
void InteractionManager::DisablePlayer() {
  playerEnabled_ = false;
  if (FirstPersonController* p = FirstPersonController::Current()) p->SetInputEnabled(false);
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Cursor::SetVisible(true);
}

// Works on held_, so it has to run after Hold sets that reference and before PutBack or Release
// clears it.
void InteractionManager::SetHeldColliders(bool enabled) {
  if (!held_) return;
  for (engine::Collider* c : held_->gameObject().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

void InteractionManager::Hold(Interactable& object) {
  if (held_) {
    engine::Log::Warning("{}: already carrying {}; {} stays", path(), held_->path(), object.path());
    return;
  }
  engine::Transform* origin = Origin();
  if (!origin) {
    engine::Log::Error("{}: no camera to carry {} in front of", path(), object.path());
    return;
  }
  held_ = &object;
  // Not reparented: the object stays in its own scene and hierarchy and just follows the camera.
  heldRotation_ = glm::inverse(origin->rotation()) * object.transform().rotation();
  object.held_ = true;
  SetHeldColliders(false);
  FollowCamera();
  // Raised last, when the object is already marked as held and stands in front of the camera.
  object.onPickedUp.Invoke();
}

void InteractionManager::FollowCamera() {
  Interactable* h = held_.get();
  engine::Transform* origin = Origin();
  if (!h || !origin) return;
  // The stored rotation is relative to the camera: picked up at yaw 90 with the camera at 30, the
  // object keeps a difference of 60, so with the camera at 50 it is set to 110.
  h->transform().SetPositionAndRotation(origin->position() + origin->forward() * holdDistance,
                                        origin->rotation() * heldRotation_);
}

// Needs a held object; Interact checks for one. The hands are emptied and the place is marked
// occupied before either hook, so listeners see the finished state.
void InteractionManager::PutBack(PutBackPlace& place) {
  // A reference of its own, since held_ is cleared before the object's hook is raised.
  Interactable& object = *held_;
  object.transform().SetPositionAndRotation(place.transform().position(), place.transform().rotation());
  SetHeldColliders(true);
  object.held_ = false;
  held_.reset();
  place.occupied_ = true;
  place_.reset();
  place.onPutBack.Invoke();
  object.onPutBack.Invoke();
}

// Without destroy the object stays where it is and becomes hittable again. With destroy its whole
// game object goes, so colliders and flag are not restored. Neither way raises onPutBack, and
// empty hands make it do nothing.
void InteractionManager::Release(bool destroy) {
  Interactable* object = held_.get();
  if (!object) return;
  if (destroy) {
    engine::Destroy(object->gameObject());
  } else {
    SetHeldColliders(true);
    object->held_ = false;
  }
  held_.reset();
}

void InteractionManager::DropHeldObject() { Release(false); }
void InteractionManager::OnDestroy() { Release(false); }
void InteractionManager::DestroyHeldObject() { Release(true); }

// After the player has moved and turned this frame.
void InteractionManager::OnLateUpdate() { FollowCamera(); }

void InteractionManager::RegisterType() {
  engine::Register<InteractionManager>()
      .Field("rayLength", &InteractionManager::rayLength)
      .Field("layerMask", &InteractionManager::layerMask)
      .Field("rayOrigin", &InteractionManager::rayOrigin)
      .Field("holdDistance", &InteractionManager::holdDistance)
      .Field("lockPointer", &InteractionManager::lockPointer)
      .Field("onInteractAvailableChanged", &InteractionManager::onInteractAvailableChanged)
      .Method("Interact", &InteractionManager::Interact)
      .Method("EnablePlayer", &InteractionManager::EnablePlayer)
      .Method("DisablePlayer", &InteractionManager::DisablePlayer)
      .Method("DropHeldObject", &InteractionManager::DropHeldObject)
      .Method("DestroyHeldObject", &InteractionManager::DestroyHeldObject);
}

}  // namespace fpkit
