#pragma once
// Event hooks: persistent bindings written in scene data (target, method, optional fixed
// argument) and run-time listeners. Invoke calls bindings, then listeners, in the order they were
// added; callbacks added or removed during an invoke take effect on the next one. A callback
// that throws is logged and the others still run.
#include "engine/core/type_info.h"
#include "engine/core/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HookBinding {
  Ref<Object> target;              // an object or a component
  const MethodInfo* method = nullptr;
  std::optional<Value> arg;        // the fixed argument, when the scene gives one
  std::string description;         // "/Door Door.Open", for messages
};

using ListenerToken = std::uint64_t;

class HookBase {
 public:
  void AddBinding(HookBinding binding) { bindings_.push_back(std::move(binding)); }
  [[nodiscard]] const std::vector<HookBinding>& bindings() const { return bindings_; }
  void ClearBindings() { bindings_.clear(); }
  void RemoveListener(ListenerToken token);
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }
  // Names the hook in error lines ("/Button Button.onClick").
  void SetLabel(std::string label) { label_ = std::move(label); }

 protected:
  struct Listener {
    ListenerToken token;
    std::function<void(const Value&)> call;
  };
  ListenerToken AddErased(std::function<void(const Value&)> call);
  // `value` is what a Hook<T> passes; bindings without a fixed argument receive it.
  void InvokeErased(const Value& value);

 private:
  std::vector<HookBinding> bindings_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::string label_;
  ListenerToken next_ = 1;
};

template <typename T = void>
class Hook : public HookBase {
 public:
  ListenerToken AddListener(std::function<void(T)> fn) {
    return AddErased([fn = std::move(fn)](const Value& v) { fn(std::get<Stored>(v)); });
  }
  void Invoke(T value) { InvokeErased(Value(Stored(value))); }

 private:
  using Stored = std::conditional_t<std::is_same_v<std::decay_t<T>, const char*>, std::string, std::decay_t<T>>;
};

template <>
class Hook<void> : public HookBase {
 public:
  ListenerToken AddListener(std::function<void()> fn) {
    return AddErased([fn = std::move(fn)](const Value&) { fn(); });
  }
  void Invoke() { InvokeErased(Value{}); }
};

}  // namespace engine
