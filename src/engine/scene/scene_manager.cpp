/*
 * Switches the world between the scenes of the build list. LoadScene just notes an index, while
 * LoadSceneAsync sets up a Pending load that EndOfFrame moves on: read, build, wait for
 * permission, switch. The direct and asynchronous routes both end in Switch, and one asynchronous
 * load at most is pending, since a new one or a direct load cancels it first. The worker thread
 * runs nothing but ScenePreparer; scenes and the operation's fields are handled without locks by
 * the thread that calls the manager.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_preparer.h"

#include <chrono>
#include <new>

namespace engine {

// State of the one asynchronous load. reading is valid only in worker mode and until its result is
// taken. The world owns scene, so this is a plain pointer. builder is declared after prepared and
// so destroyed before it, which matters because it points into prepared->files.
struct SceneManager::Pending {
  std::shared_ptr<SceneLoadOperation> op;
  bool stepwise = false;
  std::future<PreparedScene> reading;
  std::unique_ptr<PreparedScene> prepared;
  Scene* scene = nullptr;
  std::unique_ptr<SceneBuilder> builder;
  bool built = false;
};

SceneManager::SceneManager(World& world, BuildList list)
    : world_(world), assets_(AssetDatabase::Of(world)), list_(std::move(list)) {}

// Defined here because Pending is incomplete in the header. Destroying a future from std::async
// waits for its task, so this can block until running reads end.
SceneManager::~SceneManager() = default;

Scene* SceneManager::GetActiveScene() const { return world_.activeScene(); }

int SceneManager::activeBuildIndex() const {
  const Scene* s = world_.activeScene();
  return s ? s->buildIndex() : -1;
}

bool SceneManager::ValidIndex(int index) const {
  if (list_.at(index)) return true;
  Log::Error("no scene {} in the build list ({} scenes)", index, list_.count());
  return false;
}

bool SceneManager::LoadScene(int index) {
  if (!ValidIndex(index)) return false;
  // A later call in the same frame overwrites the index, so the last request wins.
  direct_ = index;
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = list_.IndexOf(name);
  if (index < 0) {
    Log::Error("no scene named '{}' in the build list", name);
    return false;
  }
  return LoadScene(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = list_.IndexOf(name);
  if (index < 0) {
    Log::Error("no scene named '{}' in the build list", name);
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
  if (!ValidIndex(index)) return nullptr;
  CancelAsync();
  pending_ = std::make_unique<Pending>();
  pending_->op = std::make_shared<SceneLoadOperation>(index);
  // Fixed at the request, so a later SetStepwise does not turn a worker load into a step-wise one
  // or back.
  pending_->stepwise = stepwise_ > 0;
  if (!pending_->stepwise) {
    // The worker gets copies of plain data only.
    pending_->reading = std::async(std::launch::async, [root = assets_.root(), path = list_.at(index)->path] {
      return ScenePreparer::Prepare(root, path);
    });
  }
  // Ownership is shared: the caller can still read the outcome after the manager has dropped the
  // load.
  return pending_->op;
}

bool SceneManager::LoadSceneNow(int index, LoadErrors& errors) {
  CancelAsync();  // its half-built scene would be unloaded under the builder
  const BuildList::Entry* entry = list_.at(index);
  if (!entry) {
    errors.push_back({"build list", 0, 0, "no scene " + std::to_string(index) + " in the build list"});
    lastErrors_ = errors;
    return false;
  }
  PreparedScene prepared;
  try {
    prepared = ScenePreparer::Prepare(assets_.root(), entry->path);
  } catch (const std::bad_alloc&) {
    errors.push_back(SceneLoader::OutOfMemory(entry->path));
    lastErrors_ = errors;
    return false;
  }
  // The caller's list may already hold entries. With 2 on entry and 3 added by the build,
  // lastErrors_ receives just those 3.
  const std::size_t before = errors.size();
  Scene* scene = SceneLoader::Build(world_, assets_, prepared, entry->name, index, errors);
  if (!scene) {
    lastErrors_.assign(errors.begin() + static_cast<std::ptrdiff_t>(before), errors.end());
    return false;
  }
  Switch(*scene);
  return true;
}

void SceneManager::EndOfFrame(World&) {
  // Polls with a zero wait and drops finished reads only, because destroying the future of a
  // running one would stall the frame.
  std::erase_if(abandoned_, [](std::future<PreparedScene>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  if (direct_) {
    const int index = *direct_;
    // Cleared before the load, so that a LoadScene call from a callback during the switch is kept
    // for the next frame.
    direct_.reset();
    LoadErrors errors;
    if (!LoadSceneNow(index, errors)) Report(errors);
    // LoadSceneNow has cancelled any older asynchronous load; one started by its callbacks first
    // advances in the next frame.
    return;
  }
  if (pending_) AdvanceAsync();
}

void SceneManager::AdvanceAsync() {
  try {
    AdvanceAsyncStep();
  } catch (const std::bad_alloc&) {
    // Out of memory while building: the load fails, the running scene stays.
    if (pending_) {
      // pending_ is already empty if the throw came from the switch, hence the test above.
      pending_->op->errors_ = {SceneLoader::OutOfMemory(list_.at(pending_->op->buildIndex_)->path)};
      FinishAsync(true);
    }
  }
}

void SceneManager::AdvanceAsyncStep() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Both references point into the pending load. FinishAsync destroys it, so each call to it below
  // is followed at once by a return.
  Pending& p = *pending_;
  SceneLoadOperation& op = *p.op;
  // Adds this frame's time to the statistics. Frames of 2 ms and 5 ms give a maximum of 5 ms, a
  // total of 7 ms and 2 work frames. Frames that merely poll the read or wait for permission
  // return without calling it.
  auto account = [&] {
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    op.maxFrameSeconds_ = std::max(op.maxFrameSeconds_, spent);
    op.totalSeconds_ += spent;
    ++op.workFrames_;
  };

  if (!p.prepared) {
    if (p.stepwise) {
      const BuildList::Entry& entry = *list_.at(op.buildIndex_);
      p.prepared = std::make_unique<PreparedScene>(ScenePreparer::Prepare(assets_.root(), entry.path));
      op.progress_ = 0.1f;
      account();
      return;  // step-wise: reading takes a frame of its own
    }
    if (p.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
      // get() rethrows what the worker threw, so a failed read, running out of memory included,
      // becomes an error of this load.
      p.prepared = std::make_unique<PreparedScene>(p.reading.get());
    } catch (const std::exception& e) {
      op.errors_.push_back({list_.at(op.buildIndex_)->path, 0, 0, std::string("reading failed: ") + e.what()});
      FinishAsync(true);
      return;
    }
    // No return here: building starts in the same frame, with what is left of the budget counted
    // from start.
    op.progress_ = 0.1f;
  }

  if (!p.built) {
    if (!p.builder) {
      // Tested before the scene is created, so a file that did not parse leaves nothing to unload.
      if (!p.prepared->scene.root) {
        op.errors_ = p.prepared->scene.errors;
        FinishAsync(true);
        return;
      }
      const BuildList::Entry& entry = *list_.at(op.buildIndex_);
      p.scene = &world_.CreateScene(entry.name, op.buildIndex_);
      p.scene->SetPath(entry.path);
      p.builder = std::make_unique<SceneBuilder>(world_, assets_, *p.scene, nullptr, &p.prepared->files);
      p.builder->AddSceneFile(p.prepared->scene);
    }
    // Step-wise mode limits the number of objects and sets no deadline; otherwise the deadline is
    // start plus budget_, converted from seconds in a double to the clock's ticks.
    const bool finished = p.stepwise ? p.builder->Step(SceneBuilder::Deadline::max(), stepwise_)
                                     : p.builder->Step(start + std::chrono::duration_cast<Clock::duration>(
                                                                   std::chrono::duration<double>(budget_)));
    // Maps the builder's 0 to 1 onto 0.1 to 0.9, so half built reads 0.5. The max keeps the value
    // from falling if the builder's own fraction does.
    op.progress_ = std::max(op.progress_, 0.1f + 0.8f * p.builder->progress());
    if (finished) {
      if (p.builder->failed()) {
        op.errors_ = p.builder->errors();
        FinishAsync(true);
        return;
      }
      p.builder.reset();
      p.built = true;
      op.progress_ = 0.9f;
    }
  } else if (!op.allow_) {
    return;  // waiting costs nothing
  }

  if (p.built && op.allow_) {
    // Taken off the manager first: callbacks of the switch may start the next load, which must
    // neither cancel this one (unloading the scene being activated) nor be dropped by it.
    const std::unique_ptr<Pending> finished = std::move(pending_);
    // finished keeps the operation alive, so op stays valid after pending_ has been emptied or
    // refilled by a callback.
    Switch(*finished->scene);
    op.progress_ = 1.f;
    account();
    op.done_ = true;
    return;
  }
  account();
}

// Ends the load without a switch. The builder goes before the scene it works on, and pending_
// last, because p refers to it. Cancelling passes false, so that nothing is logged and lastErrors_
// stays.
void SceneManager::FinishAsync(bool failed) {
  Pending& p = *pending_;
  p.builder.reset();
  if (p.scene) world_.UnloadScene(*p.scene);
  p.op->failed_ = failed;
  p.op->done_ = true;
  if (failed) {
    lastErrors_ = p.op->errors_;
    Report(p.op->errors_);
  }
  pending_.reset();
}

void SceneManager::CancelAsync() {
  if (!pending_) return;
  pending_->op->cancelled_ = true;
  // Parked instead of destroyed, because the future's destructor would wait for the read to end.
  // EndOfFrame clears it away later.
  if (pending_->reading.valid()) abandoned_.push_back(std::move(pending_->reading));
  FinishAsync(false);
}

void SceneManager::Switch(Scene& next) {
  Scene& kept = world_.persistentScene();
  // Collected first, since unloading changes the list of scenes being walked.
  std::vector<Scene*> old;
  for (const auto& s : world_.scenes())
    if (s.get() != &next && s.get() != &kept) old.push_back(s.get());
  for (Scene* s : old) world_.UnloadScene(*s);
  // The old scenes are unloaded first, so their OnDisable and OnDestroy run before anything in the
  // new one starts.
  world_.ActivateScene(next);
  world_.SetActiveScene(next);
}

void SceneManager::Report(const LoadErrors& errors) {
  for (const LoadError& e : errors) Log::Error("{}", e.ToString());
}

}  // namespace engine
