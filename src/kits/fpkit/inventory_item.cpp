/*
 * Registers the item record's three string fields with the type system under their member names.
 */
#include "kits/fpkit/inventory_item.h"

#include "engine/core/type_builder.h"

namespace fpkit {

void RegisterInventoryItem() {
  engine::Register<InventoryItem>()
      .Field("id", &InventoryItem::id)
      .Field("name", &InventoryItem::name)
      .Field("icon", &InventoryItem::icon);
}

}  // namespace fpkit
