/*
 * Keeps the carried items in a vector searched by id, and raises onChanged after a method has
 * really altered it, so refused or empty operations stay silent. UseOn joins the inventory to an
 * interactable: it matches the id against what the target wants, removes the item if it is
 * consumed, then raises the target's hook.
 */
#include "kits/fpkit/inventory.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/live_instance.h"

#include <algorithm>

namespace fpkit {

Inventory* Inventory::Instance() {
  static engine::Ref<Inventory> cache;
  return LiveInstance(cache);
}

void Inventory::OnCreate() { onChanged.SetLabel(path() + " Inventory.onChanged"); }

bool Inventory::Add(InventoryItem item) {
  // This refusal keeps ids unique, which lets Find and Remove stop at the first match.
  if (item.id.empty() || Has(item.id)) return false;
  items.push_back(std::move(item));
  onChanged.Invoke();
  return true;
}

bool Inventory::Remove(const std::string& id) {
  auto it = std::find_if(items.begin(), items.end(), [&](const InventoryItem& i) { return i.id == id; });
  if (it == items.end()) return false;
  items.erase(it);
  onChanged.Invoke();
  return true;
}

bool Inventory::Has(const std::string& id) const { return Find(id) != nullptr; }

const InventoryItem* Inventory::Find(const std::string& id) const {
  for (const InventoryItem& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

UseResult Inventory::UseOn(const std::string& id, Interactable& target) {
  if (!Has(id)) return UseResult::NoSuchItem;
  // A target that requires nothing refuses every item. Using a carried "key" on a target that
  // wants "fuse" also ends here, with the inventory unchanged.
  if (target.requiredItemId.empty() || target.requiredItemId != id) return UseResult::NotAccepted;
  // Removed before the hook runs, so a listener sees the inventory as it will be.
  if (target.consumesItem) Remove(id);
  target.onItemUsed.Invoke(id);
  return UseResult::Used;
}

void Inventory::Clear() {
  if (items.empty()) return;
  items.clear();
  onChanged.Invoke();
}

void Inventory::RegisterType() {
  engine::Register<Inventory>()
      .Field("items", &Inventory::items)
      .Field("onChanged", &Inventory::onChanged)
      .Method("Clear", &Inventory::Clear)
      .Method("Remove", &Inventory::RemoveItem);
}

}  // namespace fpkit
