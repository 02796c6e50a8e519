#pragma once
// One thing the player carries. Items are told apart by id.
#include "engine/core/type_of.h"

#include <string>

namespace fpkit {

struct InventoryItem {
  VESK_RECORD(InventoryItem)
  std::string id;
  std::string name;
  std::string icon;  // sprite name

  friend bool operator==(const InventoryItem&, const InventoryItem&) = default;
};

void RegisterInventoryItem();

}  // namespace fpkit
