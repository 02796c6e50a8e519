#pragma once
// The automated player's step loop. Each frame it reads the screen (the quest line, buttons),
// works through what it plans to do for the objective shown, queues input for that frame and
// steps the world. It prints one line per objective reached, and on failure the objective it
// was stuck at, the frame and where the player stood. Everything it decides comes from its
// seed and what it read, so the same seed plays the same game frame for frame.
#include "bot/pointer.h"
#include "bot/screen_reader.h"
#include "bot/walker.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace bot {

// One thing a person does: tap the button with this label, walk to the object at this path
// (one they can see), or wait a number of frames.
struct Task {
  enum class Kind { Tap, WalkTo, Wait };
  Kind kind = Kind::Wait;
  std::string target;
  int frames = 0;

  static Task TapButton(std::string label) { return {Kind::Tap, std::move(label), 0}; }
  static Task Walk(std::string objectPath) { return {Kind::WalkTo, std::move(objectPath), 0}; }
  static Task WaitFrames(int n) { return {Kind::Wait, {}, n}; }
};

// What to do while the quest line reads `text`.
struct Objective {
  std::string text;
  std::vector<Task> tasks;
};

struct BotOptions {
  std::uint64_t seed = 1;
  double frameSeconds = 0.02;
  long long maxFrames = 20000;
  std::string questTextPath;    // where on screen the quest line is read
  std::string finishedText;     // a text on screen that means the run is won
  int tapRetryFrames = 120;     // how long a button may take to appear
  int objectiveFrames = 600;    // frames after the last task for the quest to move on
  WalkerOptions walker;
  std::FILE* out = nullptr;     // where the lines go as they happen; null keeps them only
};

struct BotResult {
  bool finished = false;
  long long frames = 0;
  std::vector<std::string> lines;  // objective lines, then the failure line if any
  std::vector<std::string> trace;  // one line per frame: frame, position, view, keys held
};

class Bot {
 public:
  Bot(engine::World& world, BotOptions options, std::vector<Objective> plan);

  BotResult Run();

 private:
  void Say(BotResult& result, std::string line);
  [[nodiscard]] const Objective* PlanFor(const std::string& text) const;
  // Works on the current task; false with `why` set when it cannot go on.
  bool Work(std::string& why);
  void StartObjective(const std::string& text);

  engine::World* world_;
  BotOptions options_;
  std::vector<Objective> plan_;
  std::mt19937_64 random_;
  ScreenReader reader_;
  Pointer pointer_;
  Walker walker_;

  std::string objective_;
  const Objective* current_ = nullptr;
  std::size_t task_ = 0;
  int taskFrames_ = 0;     // frames spent on the current task
  int reaction_ = 0;       // frames still to wait before acting on a new objective
  int idle_ = 0;           // frames since the last task finished
  long long frame_ = 0;
};

}  // namespace bot
