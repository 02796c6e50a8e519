#pragma once
// The player's interaction check, one per world. Every frame a ray from the screen centre (the
// camera's forward) finds the interactable under the crosshair within that object's own
// interaction distance or, while an object is carried, a put-back place that accepts it. The
// result ("something to interact with: yes/no") goes to the game's callback every frame and to
// onInteractAvailableChanged when it changes, so the game can show its interact button without
// the kit knowing it. Enabling and disabling the player also lives here.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/put_back_place.h"

#include <functional>

namespace fpkit {

class FirstPersonController;

class InteractionManager : public engine::Behaviour {
  VESK_TYPE(InteractionManager, engine::Behaviour)
  static void RegisterType();

  // Longest ray, metres [> 0]; each object's interactionDistance limits it further.
  float rayLength = 10.f;
  int layerMask = engine::Physics::kDefaultRaycastLayers;  // everything but "Ignore Raycast"
  // The camera the ray leaves from; when empty, the player's camera pivot, else the object
  // tagged "MainCamera", else the player itself.
  engine::Ref<engine::Transform> rayOrigin;
  // Metres in front of the camera where a carried object floats [> 0].
  float holdDistance = 1.f;
  // Lock and hide the pointer while the player has control (desktop mouse look).
  bool lockPointer = true;
  engine::Hook<bool> onInteractAvailableChanged;

  // The world's one manager; null when there is none. A second one destroys itself.
  [[nodiscard]] static InteractionManager* Instance();

  // Called every frame with the result of the check; empty removes it.
  void SetInteractAvailableCallback(std::function<void(bool)> callback) { callback_ = std::move(callback); }
  [[nodiscard]] bool canInteract() const { return target_ || place_; }
  [[nodiscard]] Interactable* target() const { return target_.get(); }
  [[nodiscard]] PutBackPlace* putBackTarget() const { return place_.get(); }

  // Runs the check now (what every frame does); returns canInteract().
  bool CheckNow();
  // Puts the carried object back when a place is targeted, else interacts with the target.
  void Interact();

  // Hands movement, look and interaction to the player (and locks the pointer), or takes them
  // away (and frees the pointer).
  void EnablePlayer();
  void DisablePlayer();
  [[nodiscard]] bool playerEnabled() const { return playerEnabled_; }

  // Carrying: one object at a time; its colliders are off while it is carried.
  void Hold(Interactable& object);
  [[nodiscard]] Interactable* heldObject() const { return held_.get(); }
  // Leaves the carried object where it floats.
  void DropHeldObject();
  void DestroyHeldObject();

  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  // Hands are emptied where they are, so a carried object is never left unhittable.
  void OnDestroy() override;

 private:
  [[nodiscard]] engine::Transform* Origin() const;
  void Publish(bool available);
  void Release(bool destroy);
  void PutBack(PutBackPlace& place);
  void SetHeldColliders(bool enabled);
  void FollowCamera();

  engine::Ref<Interactable> target_;
  engine::Ref<PutBackPlace> place_;
  engine::Ref<Interactable> held_;
  glm::quat heldRotation_{1.f, 0.f, 0.f, 0.f};  // the carried object's rotation against the camera's
  std::function<void(bool)> callback_;
  bool lastAvailable_ = false;
  bool playerEnabled_ = true;
  bool duplicate_ = false;
};

}  // namespace fpkit
