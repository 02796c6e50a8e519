#pragma once
// What the player carries, in pick-up order, at most one item per id.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "kits/fpkit/inventory_item.h"

#include <string>
#include <vector>

namespace fpkit {

class Interactable;

enum class UseResult { Used, NoSuchItem, NotAccepted };

class Inventory : public engine::Behaviour {
  VESK_TYPE(Inventory, engine::Behaviour)
  static void RegisterType();

  std::vector<InventoryItem> items;
  engine::Hook<> onChanged;

  // The first live inventory of the current world; null when there is none.
  [[nodiscard]] static Inventory* Instance();

  // False for an empty id or one already carried.
  [[nodiscard]] bool Add(InventoryItem item);
  // False when not carried.
  bool Remove(const std::string& id);
  [[nodiscard]] bool Has(const std::string& id) const;
  // Null when not carried.
  [[nodiscard]] const InventoryItem* Find(const std::string& id) const;
  // Uses a carried item on `target`: raises the target's onItemUsed when it wants that item,
  // and removes the item when the target consumes it.
  [[nodiscard]] UseResult UseOn(const std::string& id, Interactable& target);
  void Clear();
  [[nodiscard]] std::size_t count() const { return items.size(); }

  // For scene bindings.
  void RemoveItem(std::string id) { Remove(id); }

  void OnCreate() override;
};

}  // namespace fpkit
