#pragma once
// Runs the routines of one world: first step at once, the rest from the routine phase of later
// frames, when their wait is over.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct RoutineTask {
  std::uint64_t id = 0;
  Routine root;
  Behaviour* owner = nullptr;
  ObjectHandle ownerHandle;
  std::string name;                // when started by name
  const Clock* clock = nullptr;
  Routine::Handle resumePoint;     // the innermost routine waiting
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::int64_t frame = 0;          // frame in which the wait began
  std::function<bool()> predicate;
  bool running = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine, std::string name = {});
  void Stop(RoutineHandle handle);
  void StopByName(const Behaviour& owner, std::string_view name);
  void StopAll(const Component& owner);
  // The owner is about to be freed: a step of its routine that is running now must not name it.
  void ForgetOwner(const Component& owner);
  // The routine phase of a frame.
  void ResumeDue();
  [[nodiscard]] std::size_t count() const { return byId_.size(); }
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const { return byId_.contains(handle.id); }

 private:
  void Step(RoutineTask& task);
  void Finish(RoutineTask& task);
  [[nodiscard]] bool Ready(const RoutineTask& task) const;
  void Compact();

  using IdMap = std::unordered_map<std::uint64_t, RoutineTask*>;

  const Clock& clock_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<std::unique_ptr<RoutineTask>> spareTasks_;  // finished tasks kept for reuse
  IdMap byId_;
  std::vector<IdMap::node_type> spareNodes_;  // map nodes kept for reuse
  std::uint64_t nextId_ = 1;
  int resuming_ = 0;
  int stepping_ = 0;  // steps running now (a step may start another routine)
  bool needsCompact_ = false;
  bool compacting_ = false;
};

}  // namespace engine
