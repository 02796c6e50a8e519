#pragma once
// The one live component of a type in the current world, remembered between calls so that the
// per-frame lookups of the kit's single-instance parts do not walk the scene every time.
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace fpkit {

template <typename T>
[[nodiscard]] T* LiveInstance(engine::Ref<T>& cache) {
  engine::World* w = engine::World::Current();
  if (!w) return nullptr;
  if (T* c = cache.get(); c && &c->world() == w && c->gameObject().activeInHierarchy()) return c;
  T* found = w->template FindObjectOfType<T>();
  cache = found;
  return found;
}

}  // namespace fpkit
