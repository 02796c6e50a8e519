/*
 * Gives each object a slot in a global table and turns handles back into pointers. A handle
 * resolves only while its generation equals the slot's, and releasing a slot raises that
 * generation, so old handles stay empty when the slot is reused. The slot is released by
 * MarkDestroyed or the destructor, whichever comes first.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

// Objects are created and destroyed on the main thread only, so the table needs no lock.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used: it is the empty handle
  std::vector<std::uint32_t> free;

  ObjectHandle Acquire(Object* object) {
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
  }

  void Release(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    // The destructor repeats a release made by MarkDestroyed. Once {5, 1} is released, slot 5 is
    // at generation 2, so a second release leaves its new occupant alone.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    free.push_back(handle.index);
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}

Object::~Object() { Table().Release(handle_); }

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  Table().Release(handle_);
}

Object* Object::Resolve(ObjectHandle handle) {
  auto& table = Table();
  if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
