/*
 * Keeps components in a flat list, with each component storing its own index per tick kind, so
 * adding and removing need no search. A negative index means not listed.
 */
#include "engine/core/tick_list.h"

#include "engine/core/component.h"

#include <algorithm>

namespace engine {

void TickList::Add(Component& c) {
  int& slot = c.tickSlot_[static_cast<int>(kind_)];
  if (slot >= 0) return;
  slot = static_cast<int>(items_.size());
  items_.push_back(&c);
  unsorted_ = true;
}

void TickList::Sort() {
  if (iterating_) return;
  // Holes must go first, as the comparison dereferences every entry. Equal keys keep their current
  // order.
  Compact();
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; });
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->tickSlot_[static_cast<int>(kind_)] = static_cast<int>(i);
  unsorted_ = false;
}

void TickList::Remove(Component& c) {
  int& slot = c.tickSlot_[static_cast<int>(kind_)];
  if (slot < 0) return;
  items_[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_;
  // With 65 holes, 129 entries are compacted but 130 are not.
  if (!iterating_ && holes_ > 64 && holes_ * 2 > items_.size()) Compact();
}

void TickList::Compact() {
  if (iterating_ || holes_ == 0) return;
  std::size_t out = 0;
  for (Component* c : items_) {
    if (!c) continue;
    c->tickSlot_[static_cast<int>(kind_)] = static_cast<int>(out);
    items_[out++] = c;
  }
  items_.resize(out);
  holes_ = 0;
}

}  // namespace engine
