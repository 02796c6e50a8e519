#pragma once
// Components ticked by one per-frame hook. Removal leaves a hole that is compacted after the
// pass, so a component may be removed or added while the list is being walked.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

enum class TickKind { Update = 0, LateUpdate = 1, PhysicsStep = 2 };

class TickList {
 public:
  explicit TickList(TickKind kind) : kind_(kind) {}
  void Add(Component& c);
  void Remove(Component& c);
  [[nodiscard]] std::size_t size() const { return items_.size() - holes_; }

  // Calls `fn` on the components present when the pass started, in order; an exception is
  // handed to `onError` with the component and the pass goes on.
  template <typename Fn, typename OnError>
  void Run(Fn&& fn, OnError&& onError) {
    const std::size_t n = items_.size();
    ++iterating_;
    std::size_t i = 0;
    while (i < n) {
      try {
        for (; i < n; ++i)
          if (Component* c = items_[i]) fn(*c);
      } catch (...) {
        if (Component* c = items_[i]) onError(*c);
        ++i;
      }
    }
    --iterating_;
    Compact();
  }

 private:
  void Compact();
  TickKind kind_;
  std::vector<Component*> items_;
  std::size_t holes_ = 0;
  int iterating_ = 0;
};

}  // namespace engine
