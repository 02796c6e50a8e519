#pragma once
// A subscribable SDK event. Listeners run in the order they subscribed. Subscribing during an
// invoke takes effect on the next invoke; a listener unsubscribed during an invoke is not called
// any more (so a handler may tear its ad down safely). A listener that throws is logged and the
// others still run. Main thread only: the SDKs invoke events between frames.
#include "engine/core/log.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace adsdk {

template <typename... Args>
class AdEvent {
 public:
  using Token = std::uint64_t;

  explicit AdEvent(std::string name = "event") : name_(std::move(name)) {}
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  Token Subscribe(std::function<void(Args...)> fn) {
    auto entry = std::make_shared<Entry>(Entry{next_++, std::move(fn), false});
    entries_.push_back(entry);
    return entry->token;
  }
  // Unknown tokens are ignored.
  void Unsubscribe(Token token) {
    std::erase_if(entries_, [token](const std::shared_ptr<Entry>& e) {
      if (e->token != token) return false;
      e->removed = true;
      return true;
    });
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  [[nodiscard]] std::size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      try {
        e->fn(args...);
      } catch (const std::exception& ex) {
        engine::Log::Error("adsdk: a listener of {} threw: {}", name_, ex.what());
      } catch (...) {
        engine::Log::Error("adsdk: a listener of {} threw", name_);
      }
    }
  }

 private:
  struct Entry {
    Token token;
    std::function<void(Args...)> fn;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::string name_;
  Token next_ = 1;
};

}  // namespace adsdk
