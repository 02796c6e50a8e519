/*
 * Steps coroutines for behaviours: Start takes the first step itself, and ResumeDue takes later
 * ones once Ready finds the wait over. Normal ends, errors and stops all go through Finish, which
 * drops the task from byId_ at once but leaves it in tasks_ for Compact to sweep. During a pass
 * resuming_ holds that sweep back, so indexes and task references stay valid while steps start or
 * stop routines. Swept tasks and map nodes are reused by later starts.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kSpareTasks = 64;
constexpr std::size_t kSpareNodes = 64;
}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {
  spareTasks_.reserve(kSpareTasks);
  spareNodes_.reserve(kSpareNodes);
}

RoutineScheduler::~RoutineScheduler() {
  // Releases the routines while byId_ and the spare lists still exist; left to member destruction,
  // which runs in reverse order of declaration, those would go first.
  for (auto& t : tasks_) t->root = Routine();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  std::unique_ptr<RoutineTask> task;
  // Compact clears the new spares by index, so taking one from the list at that moment would shift
  // what it is walking.
  if (!spareTasks_.empty() && !compacting_) {
    task = std::move(spareTasks_.back());
    spareTasks_.pop_back();
  } else {
    task = std::make_unique<RoutineTask>();
  }
  task->id = nextId_++;
  task->root = std::move(routine);
  task->owner = &owner;
  task->ownerHandle = owner.handle();
  task->name = std::move(name);
  task->clock = &clock_;
  task->resumePoint = task->root.handle();
  task->root.handle().promise().task = task.get();
  RoutineTask& t = *task;
  // The task is listed and findable by id before its first step, so that step can already stop its
  // own routine or start others.
  tasks_.push_back(std::move(task));
  if (!spareNodes_.empty()) {
    IdMap::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = t.id;
    node.mapped() = &t;
    byId_.insert(std::move(node));
  } else {
    byId_.emplace(t.id, &t);
  }
  ++owner.routineCount_;
  // The id is copied out first because a routine that ends in its first step may have its task
  // cleared by Compact before Step returns.
  const RoutineHandle handle{t.id};
  Step(t);
  return handle;
}

void RoutineScheduler::Step(RoutineTask& task) {
  task.running = true;
  task.wait = WaitKind::None;
  ++stepping_;
  // Resumes the innermost waiting routine, while completion and errors are read from the root.
  task.resumePoint.resume();
  --stepping_;
  task.running = false;
  auto root = task.root.handle();
  // A step that stopped its own routine (by deactivating its object, say) and then threw still
  // reports the error.
  if (root.done()) {
    if (auto error = root.promise().error) {
      std::string what = "unknown exception";
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      if (task.owner)
        Log::Error("{}: {} routine{}{} threw: {}", task.owner->path(), task.owner->GetType().name,
                   task.name.empty() ? "" : " ", task.name, what);
      else
        Log::Error("routine{}{} of a freed object threw: {}", task.name.empty() ? "" : " ", task.name, what);
    }
  }
  // Nothing may touch the task after this call, since Finish can compact and reset or free it.
  if (root.done() || task.finished) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  task.finished = true;
  // The owner outlives its live tasks: destroying it stops them first.
  if (IdMap::node_type node = byId_.extract(task.id)) {
    if (task.owner) --task.owner->routineCount_;
    if (spareNodes_.size() < kSpareNodes) spareNodes_.push_back(std::move(node));
  }
  // A coroutine must not be destroyed while it executes; a running task keeps its root until Step
  // calls Finish again.
  if (!task.running) task.root = Routine();
  needsCompact_ = true;
  if (!resuming_) Compact();
}

bool RoutineScheduler::Ready(const RoutineTask& t) const {
  // A wait begun in frame 10 can end in frame 11 at the earliest, even a wait of zero seconds.
  if (clock_.frameCount <= t.frame) return false;
  switch (t.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::ScaledTime: return clock_.time + kClockTolerance >= t.until;
    case WaitKind::RealTime: return clock_.realtimeSinceStartup + kClockTolerance >= t.until;
    case WaitKind::Predicate: return !t.predicate || t.predicate();
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  ++resuming_;
  // Routines started during the pass land beyond n and have already taken their first step, so
  // they wait for a later pass.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished || !Object::Resolve(t.ownerHandle)) continue;
    bool ready;
    try {
      ready = Ready(t);
    } catch (const std::exception& e) {
      Log::Error("{}: {} routine{}{} wait condition threw: {}", t.owner->path(), t.owner->GetType().name,
                 t.name.empty() ? "" : " ", t.name, e.what());
      Finish(t);
      continue;
    } catch (...) {
      Log::Error("{}: {} routine{}{} wait condition threw: unknown exception", t.owner->path(),
                 t.owner->GetType().name, t.name.empty() ? "" : " ", t.name);
      Finish(t);
      continue;
    }
    if (ready) Step(t);
  }
  --resuming_;
  Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto found = byId_.find(handle.id);
  if (found == byId_.end()) return;
  // A task stopped inside its own step is finished again by Step once the step returns.
  Finish(*found->second);
}

void RoutineScheduler::StopByName(const Behaviour& owner, std::string_view name) {
  // Handles are collected first because each Stop may compact tasks_, which would break a loop
  // over it. A handle whose routine has ended meanwhile is ignored.
  std::vector<RoutineHandle> stop;
  for (auto& t : tasks_)
    if (!t->finished && t->owner == &owner && t->name == name) stop.push_back({t->id});
  for (auto h : stop) Stop(h);
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (owner.routineCount_ <= 0) return;
  std::vector<RoutineHandle> stop;
  for (auto& t : tasks_)
    if (!t->finished && t->owner == &owner) stop.push_back({t->id});
  for (auto h : stop) Stop(h);
}

void RoutineScheduler::ForgetOwner(const Component& owner) {
  if (stepping_ == 0) return;
  for (auto& t : tasks_)
    if (t->owner == &owner && t->running) t->owner = nullptr;
}

void RoutineScheduler::Compact() {
  if (resuming_ || compacting_ || !needsCompact_) return;
  needsCompact_ = false;
  compacting_ = true;
  // Finished tasks are cleared and kept for reuse (up to a few); the rest are freed.
  const std::size_t firstSpare = spareTasks_.size();
  // With 60 spares and 10 finished tasks, 4 become spares and 6 go here, to be destroyed only
  // after tasks_ is consistent again.
  std::vector<std::unique_ptr<RoutineTask>> dropped;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    auto& t = tasks_[i];
    if (!(t->finished && !t->running)) {
      // Survivors slide down in order: of A, B, C, D with A and C finished, B moves to 0 and D to
      // 1.
      if (kept != i) tasks_[kept] = std::move(t);
      ++kept;
    } else if (spareTasks_.size() < kSpareTasks) {
      spareTasks_.push_back(std::move(t));
    } else {
      dropped.push_back(std::move(t));
    }
  }
  tasks_.resize(kept);
  for (std::size_t i = firstSpare; i < spareTasks_.size(); ++i) *spareTasks_[i] = RoutineTask{};
  dropped.clear();
  compacting_ = false;
}

}  // namespace engine
