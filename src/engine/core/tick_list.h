#pragma once
// Components ticked by one per-frame hook. Removal leaves a hole that is compacted after the
// pass, so a component may be removed or added while the list is being walked. Additions go to
// the end; Sort puts the list back in frame order (the world does it before each pass), so the
// order never depends on when a component was enabled.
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
  // Whether components were added since the last Sort.
  [[nodiscard]] bool unsorted() const { return unsorted_; }
  // Orders the list by each component's order key; not while a pass runs.
  void Sort();

  // Calls `fn` on the components present when the pass started, in order; an exception is
  // handed to `onError` with the component and the pass goes on. The component that threw is
  // reported even when its callback took it off the list first (it deactivated, disabled or
  // destroyed itself): only a component whose memory is gone (Forget) goes unnamed.
  template <typename Fn, typename OnError>
  void Run(Fn&& fn, OnError&& onError) {
    const std::size_t n = items_.size();
    ++iterating_;
    Component* const outer = running_;  // a nested pass (a callback stepping the world)
    std::size_t i = 0;
    while (i < n) {
      try {
        for (; i < n; ++i)
          if ((running_ = items_[i])) fn(*running_);
      } catch (...) {
        if (running_) onError(*running_);
        ++i;
      }
    }
    running_ = outer;
    --iterating_;
    Compact();
  }
  // The component is about to be freed: a pass running it must not name it afterwards.
  void Forget(const Component& c) {
    if (running_ == &c) running_ = nullptr;
  }

 private:
  void Compact();
  TickKind kind_;
  std::vector<Component*> items_;
  std::size_t holes_ = 0;
  int iterating_ = 0;
  Component* running_ = nullptr;
  bool unsorted_ = false;
};

}  // namespace engine
