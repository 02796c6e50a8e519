/*
 * Plays a scripted run by reading the screen, working on the matching objective and stepping the
 * world once a frame. Run starts an objective whenever the quest line changes, then Work moves
 * through its tasks and reports trouble by filling a reason string, which Run takes as the end of
 * the run. The random engine that sets reaction times is also handed to the walker, so the order
 * in which draws are made is part of what a seed reproduces.
 */
#include "bot/bot.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace bot {

// Members are built in the order the class declares them: options_ is filled before random_ takes
// its seed, and random_ exists before walker_ is given it. Reordering the declarations would break
// this.
Bot::Bot(engine::World& world, BotOptions options, std::vector<Objective> plan)
    : world_(&world),
      options_(std::move(options)),
      plan_(std::move(plan)),
      random_(options_.seed),
      reader_(world),
      pointer_(world),
      walker_(world, random_, options_.walker) {}

void Bot::Say(BotResult& result, std::string line) {
  if (options_.out) std::fprintf(options_.out, "%s\n", line.c_str());
  result.lines.push_back(std::move(line));
}

// The match is exact, and with duplicate texts the first entry wins. The result points into plan_,
// so plan_ must not change while current_ is in use.
const Objective* Bot::PlanFor(const std::string& text) const {
  for (const Objective& o : plan_)
    if (o.text == text) return &o;
  return nullptr;
}

// A text without a plan leaves current_ null, which Work turns into a failure.
void Bot::StartObjective(const std::string& text) {
  objective_ = text;
  current_ = PlanFor(text);
  task_ = 0;
  taskFrames_ = 0;
  idle_ = 0;
  walker_.Stop();
  // A person takes a moment to read the new objective.
  reaction_ = std::uniform_int_distribution<int>(3, 15)(random_);
}

bool Bot::Work(std::string& why) {
  if (!current_) {
    why = "no plan for this objective";
    return false;
  }
  if (reaction_ > 0) {
    --reaction_;
    return true;
  }
  // All tasks are done, so only the game can move things on. With objectiveFrames at 600, the
  // 601st idle frame fails.
  if (task_ >= current_->tasks.size()) {
    if (++idle_ > options_.objectiveFrames) {
      why = fmt::format("the objective did not change in {} frames after the last task", options_.objectiveFrames);
      return false;
    }
    return true;
  }
  const Task& t = current_->tasks[task_];
  // taskFrames_ is 1 or more after this line, while first is true only on the task's opening
  // frame.
  const bool first = taskFrames_++ == 0;
  bool done = false;
  switch (t.kind) {
    case Task::Kind::Wait:
      // A wait of 10 frames ends on the 11th call, when the count is 11, and a wait of 0 ends on
      // the first.
      done = taskFrames_ > t.frames;
      break;
    case Task::Kind::Tap: {
      // Frames spent waiting for the pointer still count towards tapRetryFrames.
      if (pointer_.busy()) break;
      std::string error;
      if (pointer_.Tap(t.target, error)) {
        done = true;
      } else if (taskFrames_ > options_.tapRetryFrames) {
        why = error;
        return false;
      }
      break;
    }
    case Task::Kind::WalkTo: {
      // The object is looked up once, so the walk goes to where it stood on this frame even if it
      // moves later.
      if (first) {
        const engine::GameObject* o = world_->Find(t.target);
        if (!o || !o->activeInHierarchy()) {
          why = fmt::format("walk to {}: nothing there to see", t.target);
          return false;
        }
        if (walker_.WalkTo(o->transform().position()) == WalkStatus::NoPath) {
          why = fmt::format("walk to {}: no way there on the navigation mesh", t.target);
          return false;
        }
      }
      const WalkStatus s = walker_.Update();
      if (s == WalkStatus::Arrived) done = true;
      if (s == WalkStatus::Stuck) {
        why = fmt::format("walk to {}: stuck, {:.2f} m short", t.target,
                          glm::distance(walker_.playerPosition(), walker_.destination()));
        return false;
      }
      break;
    }
  }
  if (done) {
    ++task_;
    taskFrames_ = 0;
    idle_ = 0;
  }
  return true;
}

BotResult Bot::Run() {
  BotResult result;
  bool started = false;
  for (frame_ = 0; frame_ < options_.maxFrames; ++frame_) {
    pointer_.Update();
    if (const auto quest = reader_.TextAt(options_.questTextPath); quest && !quest->empty()) {
      if (!started) {
        started = true;
        StartObjective(*quest);
      } else if (*quest != objective_) {
        Say(result, fmt::format("frame {}: reached \"{}\", next \"{}\"", frame_, objective_, *quest));
        StartObjective(*quest);
      }
    }
    // An empty finishedText turns this check off. It comes before Work, so a win is reported even
    // if the current task would fail on the same frame.
    if (!options_.finishedText.empty() && reader_.FindText(options_.finishedText)) {
      result.finished = true;
      Say(result, fmt::format("frame {}: finished, \"{}\" on screen", frame_, options_.finishedText));
      break;
    }
    std::string why;
    if (!started) {
      why = "no quest on screen";
      if (frame_ < options_.tapRetryFrames) why.clear();
    } else {
      (void)Work(why);
    }
    // Work's return value is dropped above; a non-empty reason is the failure signal.
    if (!why.empty()) {
      const glm::vec3 p = walker_.playerPosition();
      Say(result, fmt::format("stuck at \"{}\" frame {} position ({:.2f}, {:.2f}, {:.2f}): {}", objective_, frame_, p.x,
                              p.y, p.z, why));
      walker_.Stop();
      result.frames = frame_;
      return result;
    }
    const glm::vec3 p = walker_.playerPosition();
    // Recorded before the step, so each line shows the state the frame's decisions were made from.
    result.trace.push_back(fmt::format("{} {:.4f} {:.4f} {:.4f} {:.3f}", frame_, p.x, p.y, p.z, walker_.viewYaw()));
    world_->Step(options_.frameSeconds);
  }
  walker_.Stop();
  result.frames = frame_;
  if (!result.finished) {
    const glm::vec3 p = walker_.playerPosition();
    Say(result, fmt::format("stuck at \"{}\" frame {} position ({:.2f}, {:.2f}, {:.2f}): out of frames", objective_, frame_,
                            p.x, p.y, p.z));
  }
  return result;
}

}  // namespace bot
