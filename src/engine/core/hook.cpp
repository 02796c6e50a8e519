#include "engine/core/hook.h"

#include "engine/core/log.h"

namespace engine {

ListenerToken HookBase::AddErased(std::function<void(const Value&)> call) {
  const ListenerToken token = next_++;
  listeners_.push_back(std::make_shared<Listener>(Listener{token, std::move(call)}));
  return token;
}

void HookBase::RemoveListener(ListenerToken token) {
  std::erase_if(listeners_, [token](const auto& l) { return l->token == token; });
}

void HookBase::InvokeErased(const Value& value) {
  // Snapshots: what callbacks add or remove now applies to the next invoke. Nothing of the hook
  // itself is read after the first callback, since a callback may free the hook's owner.
  const std::vector<HookBinding> bindings = bindings_;
  const std::vector<std::shared_ptr<Listener>> listeners = listeners_;
  const std::string label = label_.empty() ? std::string("hook") : label_;
  for (const HookBinding& b : bindings) {
    Object* target = b.target.get();
    if (!target || !b.method) {
      Log::Error("{}: hook target {} is missing", label, b.description);
      continue;
    }
    try {
      b.method->call(*target, b.arg ? *b.arg : value);
    } catch (const std::exception& e) {
      Log::Error("{}: hook callback {} threw: {}", label, b.description, e.what());
    } catch (...) {  // whatever was thrown, the other callbacks still run
      Log::Error("{}: hook callback {} threw: unknown exception", label, b.description);
    }
  }
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    try {
      listeners[i]->call(value);
    } catch (const std::exception& e) {
      Log::Error("{}: hook listener {} threw: {}", label, listeners[i]->token, e.what());
    } catch (...) {
      Log::Error("{}: hook listener {} threw: unknown exception", label,
                 listeners[i]->token);
    }
  }
}

}  // namespace engine
