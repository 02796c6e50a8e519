#pragma once
// Delayed calls by name (Behaviour::Invoke). They fire on inactive objects too and end only
// when cancelled or when their component is destroyed.
#include "engine/core/clock.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
struct MethodInfo;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Clock& clock) : clock_(clock) {}

  // `repeatRate` 0 calls once.
  void Add(Behaviour& owner, const MethodInfo& method, double seconds, double repeatRate);
  void Cancel(const Behaviour& owner);
  void Cancel(const Behaviour& owner, std::string_view name);
  [[nodiscard]] bool IsInvoking(const Behaviour& owner, std::string_view name) const;
  // The delayed-call part of the routine phase.
  void RunDue();

 private:
  struct Call {
    Behaviour* owner;
    ObjectHandle ownerHandle;
    const MethodInfo* method;
    double due;
    double repeat;
    std::int64_t frame;
    bool cancelled = false;
  };
  const Clock& clock_;
  std::vector<Call> calls_;
  int running_ = 0;
};

}  // namespace engine
