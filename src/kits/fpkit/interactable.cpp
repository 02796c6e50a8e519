/*
 * Carries out one interaction with a scene object: the general hook is raised, the subclass step
 * runs, then the object's kind picks what follows. A pick-up hands the item to the current
 * inventory and deactivates the object only once the inventory has accepted it. A drag passes the
 * object to the interaction manager, which then sets the held flag and raises onPickedUp and
 * onPutBack itself.
 */
#include "kits/fpkit/interactable.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"

namespace fpkit {

void Interactable::OnCreate() {
  const std::string base = path() + " Interactable.";
  onInteract.SetLabel(base + "onInteract");
  onPickedUp.SetLabel(base + "onPickedUp");
  onPutBack.SetLabel(base + "onPutBack");
  onExamine.SetLabel(base + "onExamine");
  onItemUsed.SetLabel(base + "onItemUsed");
}

void Interactable::Interact() {
  // Scenes can bind Interact directly, so a call need not have passed the manager's ray check,
  // which makes the same test.
  if (!isActiveAndEnabled()) return;
  onInteract.Invoke();
  OnInteract();
  switch (kind) {
    case InteractionKind::Use:
      break;
    case InteractionKind::PickUp:
      PickUp();
      break;
    case InteractionKind::Examine:
      // Flipped before the hook, so a listener that asks isExamining() gets the value it was
      // passed.
      examining_ = !examining_;
      onExamine.Invoke(examining_);
      break;
    case InteractionKind::Drag:
      if (InteractionManager* m = InteractionManager::Instance()) m->Hold(*this);
      else engine::Log::Error("{}: cannot be carried without an interaction manager", path());
      break;
  }
}

void Interactable::PickUp() {
  Inventory* inventory = Inventory::Instance();
  if (!inventory) {
    engine::Log::Error("{}: cannot be picked up without an inventory", path());
    return;
  }
  // A refused item leaves the object active and onPickedUp silent.
  if (!inventory->Add(item)) {
    engine::Log::Warning("{}: item '{}' was not added (empty id or already carried)", path(), item.id);
    return;
  }
  // Raised while the object is still active; deactivation comes last.
  onPickedUp.Invoke();
  gameObject().SetActive(false);
}

void RegisterInteractionKind() {
  engine::RegisterEnum<InteractionKind>("InteractionKind", {{"Use", InteractionKind::Use},
                                                            {"PickUp", InteractionKind::PickUp},
                                                            {"Examine", InteractionKind::Examine},
                                                            {"Drag", InteractionKind::Drag}});
}

void Interactable::RegisterType() {
  engine::Register<Interactable>()
      .Field("kind", &Interactable::kind)
      .Field("interactionDistance", &Interactable::interactionDistance)
      .Field("item", &Interactable::item)
      .Field("requiredItemId", &Interactable::requiredItemId)
      .Field("consumesItem", &Interactable::consumesItem)
      .Field("onInteract", &Interactable::onInteract)
      .Field("onPickedUp", &Interactable::onPickedUp)
      .Field("onPutBack", &Interactable::onPutBack)
      .Field("onExamine", &Interactable::onExamine)
      .Field("onItemUsed", &Interactable::onItemUsed)
      .Method("Interact", &Interactable::Interact);
}

}  // namespace fpkit
