#pragma once
// Something the player can interact with when it is under the crosshair and no farther than
// `interactionDistance`. Every interaction raises onInteract; then the kind decides the rest:
//   Use      nothing more (scenes bind onInteract);
//   PickUp   the item goes into the inventory, onPickedUp is raised, the object is deactivated;
//   Examine  toggles examining, raising onExamine(true) then onExamine(false);
//   Drag     the player carries it in front of the camera until it is put back on a matching
//            place (onPickedUp, then onPutBack).
// The collider that the crosshair ray hits may sit on this object or below it.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "kits/fpkit/inventory_item.h"

#include <string>

namespace fpkit {

enum class InteractionKind { Use, PickUp, Examine, Drag };
void RegisterInteractionKind();

class Interactable : public engine::Behaviour {
  VESK_TYPE(Interactable, engine::Behaviour)
  static void RegisterType();

  InteractionKind kind = InteractionKind::Use;
  // Metres from the ray's origin [>= 0].
  float interactionDistance = 2.f;
  // PickUp: the inventory item. Drag: `item.id` is what put-back places match.
  InventoryItem item;
  // The inventory item this object wants used on it (empty: none), and whether using it uses it up.
  std::string requiredItemId;
  bool consumesItem = true;

  engine::Hook<> onInteract;
  engine::Hook<> onPickedUp;
  engine::Hook<> onPutBack;
  engine::Hook<bool> onExamine;
  engine::Hook<std::string> onItemUsed;

  // What the interaction manager calls; also bindable.
  void Interact();
  [[nodiscard]] bool isExamining() const { return examining_; }
  [[nodiscard]] bool isHeld() const { return held_; }

  void OnCreate() override;

 protected:
  // Runs after onInteract and before the kind's own handling (kits extend interactables here).
  virtual void OnInteract() {}

 private:
  friend class InteractionManager;
  void PickUp();
  bool examining_ = false;
  bool held_ = false;
};

}  // namespace fpkit
