/*
 * Plays a list of levels through the game's own screen, from menu to finish panel. Run looks at
 * what is showing each frame and hands control to Menu or Play; Play deals with panels first, then
 * the clown, then the objective. Objective is a state machine: locate the place from the on-screen
 * hint, travel, survey for something usable, approach, aim, press the key and await the result,
 * with roaming and wandering as fallbacks. Recoverable trouble goes through Retry, while Fail
 * returns false up the call chain and ends the run. Waits are counted in frames and varied by the
 * seeded random engine.
 */
#include "bot/game_bot.h"

#include "bot/play_request.h"
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/enemy/killer_clown.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/put_back_place.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace bot {
namespace {

constexpr int kGroupEnds[] = {7, 26, 40};  // the menu comes back after these levels
constexpr float kReach = 1.75f;            // metres from the eye: things to use answer from 1.8 m
constexpr int kMaxRetries = 6;

// Ignores height, so two points on different floors, one right above the other, are 0 apart.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

bool IsDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// The runs of digits in a text.
std::vector<std::string> DigitRuns(const std::string& text) {
  std::vector<std::string> out;
  std::string run;
  // The added space closes a run that reaches the end of the text: "8-26" gives "8" and "26".
  for (char c : text + ' ') {
    if (c >= '0' && c <= '9') {
      run += c;
    } else if (!run.empty()) {
      out.push_back(run);
      run.clear();
    }
  }
  return out;
}

constexpr std::string_view kPanelHeading = "Choose a level: ";

// "8-26" (followed by anything) as its first and last level.
std::optional<std::pair<int, int>> LevelRange(std::string_view text) {
  const auto runs = DigitRuns(std::string(text));
  // Three digits at most keeps std::stoi from overflowing. Runs after the second are ignored.
  if (runs.size() < 2 || runs[0].size() > 3 || runs[1].size() > 3) return std::nullopt;
  return std::pair{std::stoi(runs[0]), std::stoi(runs[1])};
}

// Returns -1 when there is no complete path, so callers must test for a negative length before
// comparing. A partial path counts as no path.
float PathLength(glm::vec3 from, glm::vec3 to) {
  engine::NavMeshPath path;
  if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path) ||
      path.status() != engine::NavMeshPathStatus::Complete || path.corners().empty())
    return -1.f;
  float d = 0.f;
  for (std::size_t i = 1; i < path.corners().size(); ++i) d += glm::distance(path.corners()[i - 1], path.corners()[i]);
  return d;
}

glm::vec3 ColliderCentre(const engine::Collider& c) { return c.transform().TransformPoint(c.center()); }

}  // namespace

std::uint64_t GameBotResult::TraceHash() const {
  std::uint64_t h = 1469598103934665603ull;
  // The newline is hashed after each line, so where lines break affects the result too. The cast
  // keeps a negative char from being sign-extended into the upper bits.
  for (const std::string& line : trace)
    for (const char c : line + '\n') h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

GameBot::GameBot(engine::World& world, GameBotOptions options)
    : world_(&world),
      options_(std::move(options)),
      random_(options_.seed),
      reader_(world),
      pointer_(world),
      walker_(world, random_),
      sight_(world),
      keys_(world) {}

void GameBot::Say(std::string line) {
  if (options_.out) {
    std::fprintf(options_.out, "%s\n", line.c_str());
    // Flushed at once so that progress shows while the run is still going.
    std::fflush(options_.out);
  }
  result_.lines.push_back(std::move(line));
}

std::string GameBot::Where() const {
  const glm::vec3 p = walker_.playerPosition();
  return fmt::format("frame {} position ({:.2f}, {:.2f}, {:.2f})", frame_, p.x, p.y, p.z);
}

// Returns false every time, so a caller can write return Fail(...) and have Run stop. The level is
// given as 0 once the list is used up.
bool GameBot::Fail(std::string why) {
  const int level = next_ < options_.levels.size() ? options_.levels[next_] : 0;
  Say(fmt::format("stuck at level {} \"{}\" {}: {}", level, objective_, Where(), why));
  walker_.Stop();
  return false;
}

// Counts the pause down by one per call, so call it at most once a frame, or pauses get shorter.
// It returns true only when the pause is over; a wait_ of 12 holds back twelve calls and lets the
// thirteenth through.
bool GameBot::React() {
  if (wait_ > 0) {
    --wait_;
    return false;
  }
  return true;
}

// False means "not on this frame", and callers simply ask again on the next one. The busy test
// comes first, so the pause does not run down while the pointer is working. A new pause is drawn
// only after a tap succeeds, which keeps failed tries from using up random numbers.
bool GameBot::Tap(std::string_view label) {
  if (pointer_.busy() || !React()) return false;
  std::string error;
  if (!pointer_.Tap(label, error)) {
    if (options_.verbose && error != lastTapError_) std::fprintf(stderr, "  frame %lld: %s\n", frame_, error.c_str());
    lastTapError_ = error;
    return false;
  }
  wait_ = std::uniform_int_distribution<int>(8, 16)(random_);
  return true;
}

// Taps by the text's label, not by its place on screen. It follows the same waiting rules as Tap,
// and text that is not on a button is refused.
bool GameBot::TapText(const ScreenText& text) {
  if (pointer_.busy() || !React() || !text.onButton) return false;
  std::string error;
  if (!pointer_.Tap(text.text, error)) {
    if (options_.verbose && error != lastTapError_) std::fprintf(stderr, "  frame %lld: %s\n", frame_, error.c_str());
    lastTapError_ = error;
    return false;
  }
  wait_ = std::uniform_int_distribution<int>(8, 16)(random_);
  return true;
}

GameBotResult GameBot::Run() {
  result_ = {};
  glm::vec3 lastPos = walker_.playerPosition();
  float lastYaw = walker_.viewYaw(), lastPitch = walker_.viewPitch();
  for (frame_ = 0;; ++frame_) {
    pointer_.Update();
    const glm::vec3 pos = walker_.playerPosition();
    const float yaw = walker_.viewYaw(), pitch = walker_.viewPitch();
    // Compares with the previous frame only: under 1 cm of movement and under 0.05 degrees of turn
    // on both axes. The steps wait for this before they trust what the view shows.
    still_ = glm::distance(pos, lastPos) < 0.01f && std::abs(yaw - lastYaw) < 0.05f && std::abs(pitch - lastPitch) < 0.05f;
    lastPos = pos;
    lastYaw = yaw;
    lastPitch = pitch;

    // Tested before anything on screen, so an empty level list finishes on frame 0.
    if (next_ >= options_.levels.size()) {
      result_.finished = true;
      break;
    }
    bool ok = true;
    if (reader_.Shows("Test Ad - network")) {
      // A video covers the screen (a banner's strip also says "Test Ad", but covers nothing): watch it to its end, then close it.
      walker_.Stop();
      // At 0.02 seconds a frame this is 650 frames, so the first try to close comes on frame 651.
      // Tap also waits out any pause left, and retries follow until the video is gone.
      if (++adFrames_ > static_cast<int>(13.0 / options_.frameSeconds)) (void)Tap("X");
    } else if (reader_.Shows("Loading...")) {
      // The flags only record that loading is under way. Play sets loaded_ on its first frame
      // after the loading screen has gone.
      adFrames_ = 0;
      loaded_ = false;
      loading_ = true;
      walker_.Stop();
    } else if (reader_.FindButton("PLAY") || reader_.Shows(kPanelHeading)) {
      adFrames_ = 0;
      phase_ = Phase::Menu;
      ok = Menu();
    } else {
      adFrames_ = 0;
      phase_ = Phase::Playing;
      ok = Play();
    }
    if (ok && run_ && !run_->finished && frame_ - levelStart_ > options_.levelFrames)
      ok = Fail(fmt::format("the level took more than {} frames", options_.levelFrames));
    if (!ok) break;
    if (options_.verbose && std::getenv("VESK_BOT_FRAMES") && phase_ != Phase::Menu)
      std::fprintf(options_.out, "    %lld (%.2f %.2f %.2f) yaw %.1f pitch %.1f %s\n", frame_, pos.x, pos.y, pos.z, yaw, pitch,
                   walker_.Describe().c_str());
    // The trace is written before the step, so the position and view are those the decisions above
    // were based on. The frame on which the run ends gets no line.
    result_.trace.push_back(fmt::format("{} {:.4f} {:.4f} {:.4f} {:.3f} {:.3f}", frame_, pos.x, pos.y, pos.z, yaw, pitch));
    world_->Step(options_.frameSeconds);
  }
  walker_.Stop();
  result_.frames = frame_;
  // A level cut short still gets the frames spent on it.
  if (run_ && !run_->finished) run_->frames = frame_ - levelStart_;
  return result_;
}

// Called right after the tap that picks a level, before the loading screen is up. run_ must be set
// again after each push, as it points at the newest entry. Clearing code_ keeps a code read in one
// level from being typed in the next.
void GameBot::StartLevel(int level) {
  result_.levels.push_back({level});
  run_ = &result_.levels.back();
  levelStart_ = frame_;
  inLevel_ = false;
  loaded_ = loading_ = false;
  objective_.clear();
  code_.clear();
  typing_.clear();
  typed_ = false;
  menuTaps_ = 0;
  difficultyTapped_ = false;
  Say(fmt::format("frame {}: level {} ({})", frame_, level, PlayRequest::DifficultyName(options_.difficulty)));
}

// Called on each menu frame, and makes at most one tap per call. It returns true while there is
// still something to wait for.
bool GameBot::Menu() {
  walker_.Stop();
  const int level = options_.levels[next_];
  const std::string mode(PlayRequest::DifficultyName(options_.difficulty));
  // An unfinished run of this same level means the tap has already been made. A finished one does
  // not match, so a level listed twice in a row can be started again.
  if (run_ && !run_->finished && run_->level == level) {
    // The tap has been made; the loading screen takes a moment to come up.
    if (inLevel_ || frame_ - levelStart_ > static_cast<long long>(20.0 / options_.frameSeconds))
      return Fail("back at the menu before the level was finished");
    return true;
  }
  // Bounds the taps made since the last level began, so menus that lead nowhere end in a failure
  // instead of a loop.
  if (menuTaps_ > 40) return Fail(fmt::format("the menu did not lead to level {}", level));
  std::optional<ScreenText> heading;
  for (const ScreenText& t : reader_.Texts())
    if (!t.onButton && t.text.starts_with(kPanelHeading)) heading = t;
  if (heading) {
    // The panels are pages of the level list: turn to the one whose range holds the level.
    if (const auto range = LevelRange(heading->text.substr(std::string_view(kPanelHeading).size()));
        !range || level < range->first || level > range->second) {
      // The page that holds it, else the next page towards it.
      std::optional<ScreenText> towards;
      // A page that holds the level wins at once; otherwise the last button leading the right way
      // is kept. For level 30 on panel 1-7, a button "Levels 8-26" qualifies because 30 > 7 and 8
      // > 7. The offset of 7 skips the word "Levels" and its space.
      for (const ScreenText& t : reader_.Texts()) {
        if (!t.onButton) continue;
        const auto at = t.text.find("Levels ");
        if (at == std::string::npos) continue;
        const auto page = LevelRange(t.text.substr(at + 7));
        if (!page) continue;
        if (level >= page->first && level <= page->second) {
          towards = t;
          break;
        }
        if (range && ((level > range->second && page->first > range->second) ||
                      (level < range->first && page->second < range->first)))
          towards = t;
      }
      if (towards) {
        if (TapText(*towards)) ++menuTaps_;
        return true;
      }
      return Fail(fmt::format("no page of the level panel offers level {} ({})", level, heading->text));
    }
    const auto button = reader_.FindButton(std::to_string(level));
    if (!button) return Fail(fmt::format("level {} is not on the level panel \"{}\"", level, heading->text));
    // A locked level shows its unlock button over it: watch the video it offers.
    for (const ScreenText& t : reader_.Texts()) {
      // The unlock button belongs to this level if its centre lies inside the level's own button.
      if (t.onButton && t.text.ends_with("Unlock") && button->buttonRect.Contains(t.buttonRect.center())) {
        if (TapText(t)) {
          ++menuTaps_;
          // Replaces the shorter pause TapText has just set.
          wait_ = 120;  // the video takes a moment to come up
        }
        return true;
      }
    }
    if (!button->pressable) return true;
    if (TapText(*button)) StartLevel(level);
    return true;
  }
  // Difficulty is tapped first, then PLAY. Clearing the flag after PLAY means the difficulty is
  // chosen again if this menu comes back.
  if (!difficultyTapped_) {
    if (Tap(mode)) difficultyTapped_ = true, ++menuTaps_;
  } else if (Tap("PLAY")) {
    difficultyTapped_ = false;
    ++menuTaps_;
  }
  return true;
}

bool GameBot::Play() {
  // Until a level is tapped there is no run to work on. Screens that are neither menu nor loading
  // are tolerated for the first 600 frames.
  if (!run_) {
    if (frame_ > 600) return Fail("no level was chosen in the menu");
    return true;
  }
  // After a level is chosen the old screen stays up until the loading screen covers it.
  if (loading_) loaded_ = true, loading_ = false;
  if (!loaded_ && !run_->finished) {
    if (frame_ - levelStart_ > static_cast<long long>(20.0 / options_.frameSeconds)) return Fail("the level did not load");
    return true;
  }
  if (run_->finished) {
    // The finished panel: on to the next listed level.
    walker_.Stop();
    if (next_ >= options_.levels.size()) return true;
    const int level = options_.levels[next_];
    // "Next level" is used only for the following number within a group. From 3 to 4 it is tapped;
    // from 7 to 8, or from 3 to 9, the way leads through the menu.
    const bool groupEnd = std::find(std::begin(kGroupEnds), std::end(kGroupEnds), run_->level) != std::end(kGroupEnds);
    if (level == run_->level + 1 && !groupEnd) {
      if (Tap("Next level")) StartLevel(level);
    } else {
      (void)Tap("Menu");
    }
    return true;
  }
  // The last level's finished panel stays up until the next level's load covers it.
  if (inLevel_ && reader_.FindText("You made it out")) {
    walker_.Stop();
    if (!objective_.empty()) Say(fmt::format("frame {}: level {} reached \"{}\"", frame_, run_->level, objective_));
    run_->finished = true;
    run_->frames = frame_ - levelStart_;
    Say(fmt::format("frame {}: level {} finished in {} frames", frame_, run_->level, run_->frames));
    // From here run_ describes the finished level while next_ already names the one to come. The
    // pause is used up by the first tap on the finished panel.
    ++next_;
    wait_ = std::uniform_int_distribution<int>(20, 40)(random_);
    return true;
  }
  // Panels answers twice: its return value says whether the run can go on, and busy says whether a
  // panel has claimed this frame.
  bool busy = false;
  if (!Panels(busy)) return false;
  if (busy) {
    walker_.Stop();
    return true;
  }
  const auto quest = reader_.TextAt(options_.questTextPath);
  // The objective may be missing during an intro, so this is tolerated until 60 seconds after the
  // level was picked, or 3000 frames at 0.02 seconds each.
  if (!quest || quest->empty()) {
    walker_.Stop();
    if (frame_ - levelStart_ > static_cast<long long>(60.0 / options_.frameSeconds))
      return Fail("no objective on screen");
    return true;
  }
  // Set only once this level's quest line has been read. From then on a finish panel counts as
  // this level's, and a return to the menu counts as a failure.
  inLevel_ = true;
  if (*quest != objective_) StartObjective(*quest);
  // When KeepAway returns true it is steering the player, so Objective must not run on the same
  // frame and give the walker other orders.
  if (options_.difficulty >= 2 && KeepAway()) return true;
  return Objective();
}

// The checks run in order of priority, and the first panel found takes the frame. busy starts out
// true so that each early return claims the frame; it is cleared only when nothing was found.
// While a panel is up, Objective is not called, so its frame counts stand still.
bool GameBot::Panels(bool& busy) {
  busy = true;
  // The intro's skip button ("Skip", "Skip ▶": its label may carry a sign).
  for (const ScreenText& t : reader_.Texts()) {
    if (t.onButton && t.text.starts_with("Skip")) {
      (void)TapText(t);
      return true;
    }
  }
  if (reader_.FindButton("Watch a video to go on")) {
    if (Tap("Watch a video to go on")) {
      ++run_->revives;
      Say(fmt::format("frame {}: level {} caught at \"{}\", revived ({} so far)", frame_, run_->level, objective_,
                      run_->revives));
      if (run_->revives > options_.maxRevives) return Fail("caught too often");
      // Retry sends the search back to the start, as the player may now stand elsewhere. The
      // decrement after it undoes Retry's own count, so being caught is limited by maxRevives and
      // not by kMaxRetries.
      Retry("caught by the clown");
      --retries_;
    }
    return true;
  }
  if (reader_.FindButton("Restart") && reader_.Shows("He caught you")) return Fail("caught, and the revive ran out");
  if (reader_.FindButton("Resume")) {
    (void)Tap("Resume");
    return true;
  }
  const bool keypad = reader_.FindButton("OK") && reader_.FindButton("0");
  // A keypad has both "OK" and "0". Without that pair, three or more single-digit buttons are
  // taken for a dial pad, which has no clear or confirm key here.
  int digitButtons = 0;
  for (const ScreenText& t : reader_.Texts())
    if (t.onButton && t.text.size() == 1 && IsDigits(t.text)) ++digitButtons;
  const bool dialPad = !keypad && digitButtons >= 3;
  if (keypad || dialPad) {
    ++panelFrames_;
    // The key queue is filled once per pad. Code 42 becomes C, 4, 2, OK on a keypad with a clear
    // key, and 4, 2 on a dial pad.
    if (!typed_) {
      if (code_.empty()) return Fail(keypad ? "a keypad, but no code was read before" : "a dial pad, but no code was read before");
      typing_.clear();
      if (keypad && reader_.FindButton("C")) typing_.push_back("C");
      for (char c : code_) typing_.emplace_back(1, c);
      if (keypad) typing_.push_back("OK");
      typed_ = true;
      panelFrames_ = 0;
    }
    if (!typing_.empty()) {
      // Only the front key is looked for, and it leaves the queue only after its tap was made. A
      // key that is not ready is therefore tried again and the order of the code is kept.
      const auto b = reader_.FindButton(typing_.front());
      // A dial pad lights and plays its keys first; they take presses once they are lit again.
      if (b && b->pressable && TapText(*b)) typing_.erase(typing_.begin());
      if (panelFrames_ > static_cast<int>(20.0 / options_.frameSeconds)) return Fail("the pad's keys would not take the code");
      return true;
    }
    if (panelFrames_ > static_cast<int>(4.0 / options_.frameSeconds)) {
      const bool refused = reader_.Shows("Invalid") || reader_.Shows("FAIL");
      return Fail(fmt::format("the {} did not take the code {}{}", keypad ? "keypad" : "dial pad", code_,
                              refused ? " (it says it is wrong)" : ""));
    }
    return true;
  }
  // No pad is showing, so the next one to open will be typed into from the start.
  typed_ = false;
  if (const auto close = reader_.FindButton("X")) {
    // A panel to read: keep the code it gives, then put it away.
    if (const engine::GameObject* panel = close->button ? close->button->parent() : nullptr) {
      for (const ScreenText& t : reader_.Texts()) {
        if (t.onButton) continue;
        const engine::GameObject* o = world_->Find(t.path);
        // Only texts under the close button's parent count, so numbers elsewhere on screen are not
        // taken for a code.
        if (!o || !o->IsChildOf(*panel)) continue;
        const auto runs = DigitRuns(t.text);
        // Just one run of digits may stand in the text: "Code 451" gives 451, while "Room 3, code
        // 451" has two runs and is skipped. The digits stay a string, which keeps leading zeros.
        if (runs.size() == 1 && runs.front() != code_) {
          code_ = runs.front();
          Say(fmt::format("frame {}: level {} read the code {}", frame_, run_->level, code_));
        }
      }
    }
    (void)Tap("X");
    return true;
  }
  panelFrames_ = 0;
  busy = false;
  return true;
}

// Needs run_ to be set, which Play makes sure of. This is the only place that clears useless_ and
// triedStands_, so what was learned about objects and standing places lasts through each retry of
// one objective.
void GameBot::StartObjective(const std::string& text) {
  if (!objective_.empty())
    Say(fmt::format("frame {}: level {} reached \"{}\", next \"{}\"", frame_, run_->level, objective_, text));
  objective_ = text;
  run_->objectives.push_back(text);
  step_ = Step::Locate;
  stepFrames_ = objectiveFrames_ = retries_ = wanders_ = clears_ = roams_ = flees_ = 0;
  resume_.reset();
  seek_ = 0;
  seekAim_.reset();
  hintTaps_ = 0;
  close_ = false;
  useless_.clear();
  sight_.Reset();
  estimate_.reset();
  target_.reset();
  triedStands_.clear();
  walker_.Stop();
  wait_ = std::uniform_int_distribution<int>(10, 30)(random_);
}

// Goes back to Locate but keeps the estimate, the sight readings and the lists of things already
// tried, so the next attempt can choose differently. It does not fail by itself; Objective gives
// up once the count passes kMaxRetries.
void GameBot::Retry(std::string why) {
  walker_.Stop();
  resume_.reset();
  lastWhy_ = std::move(why);
  ++retries_;
  target_.reset();
  step_ = Step::Locate;
  stepFrames_ = 0;
  hintTaps_ = 0;
  seek_ = 0;
  seekAim_.reset();
}

bool GameBot::Objective() {
  if (retries_ > kMaxRetries) return Fail(fmt::format("{} ({} tries)", lastWhy_, retries_));
  if (++objectiveFrames_ > options_.objectiveFrames)
    return Fail(fmt::format("no progress in {} frames{}", options_.objectiveFrames, lastWhy_.empty() ? "" : " (" + lastWhy_ + ")"));
  const Step before = step_;
  // Counted before the step runs, so a step sees 1 on its first frame and does its setup then. A
  // step that sets the count back to 0 without changing step_ gets that setup again on the next
  // frame.
  if (++stepFrames_ > 900) {
    // Indexed by the value of step_, so the order must match the Step enum, here and in the
    // shorter list below.
    static const char* names[] = {"finding it", "walking there", "looking about", "going up to it", "aiming", "waiting", "walking about", "looking from elsewhere"};
    Retry(fmt::format("{} took too long", names[static_cast<int>(step_)]));
    return true;
  }
  bool ok = true;
  switch (step_) {
    case Step::Locate: ok = StepLocate(); break;
    case Step::Travel: ok = StepTravel(); break;
    case Step::Survey: ok = StepSurvey(); break;
    case Step::Approach: ok = StepApproach(); break;
    case Step::Aim: ok = StepAim(); break;
    case Step::Await: ok = StepAwait(); break;
    case Step::Wander: ok = StepWander(); break;
    case Step::Roam: ok = StepRoam(); break;
  }
  // A step that picks itself again is not seen as a change here, so it has to reset stepFrames_ on
  // its own.
  if (step_ != before) {
    stepFrames_ = 0;
    if (options_.verbose) {
      static const char* names[] = {"locate", "travel", "survey", "approach", "aim", "await", "wander", "roam"};
      const glm::vec3 e = estimate_.value_or(glm::vec3(0.f));
      Say(fmt::format("  {} -> {} at {} estimate ({:.2f}, {:.2f}, {:.2f}) readings {} target {} why '{}'",
                      names[static_cast<int>(before)], names[static_cast<int>(step_)], Where(), e.x, e.y, e.z,
                      sight_.readings(), target_ ? target_->object->path() : "-", lastWhy_));
    }
  }
  return ok;
}

bool GameBot::StepLocate() {
  walker_.Stop();
  // A moment to take in the new objective; the hint catches up with it meanwhile.
  if (stepFrames_ < 3 || !React()) return true;
  const QuestSight::Reading r = sight_.Read();
  if (r.seen == QuestSight::Seen::Hidden) {
    // The hint shows nothing within a step or so of the place: then this is the place.
    if (hintTaps_ >= 2) {
      // An estimate within 2.5 m of the player is kept as the better guess. With none, or one
      // further off, the player's own position takes its place.
      if (!estimate_ || Flat(*estimate_, walker_.playerPosition()) > 2.5f) estimate_ = walker_.playerPosition();
      close_ = true;
      step_ = Step::Survey;
      return true;
    }
    std::string error;
    if (!pointer_.busy() && pointer_.TapIcon(QuestSight::kButton, error)) {
      ++hintTaps_;
      // Holds the next reading back for 12 frames, giving the hint time to appear.
      wait_ = 12;
    } else if (!error.empty() && stepFrames_ > 120) {
      // Without the hint an older estimate is still worth a survey; with none there is nothing to
      // go on, and the run fails.
      lastWhy_ = "no hint to ask for: " + error;
      if (!estimate_) return Fail(lastWhy_);
      step_ = Step::Survey;
    }
    return true;
  }
  hintTaps_ = 0;
  close_ = false;
  if (r.seen == QuestSight::Seen::Edge) {
    // Pinned to a side: turn that way. At the bottom: below, in front: look down. At the top:
    // above in front, or behind (a place behind is always pinned right or up): look up, and
    // when looking up does not bring it in, turn round.
    if (seekAim_ && walker_.Face(*seekAim_) > 2.f) return true;
    // The angle may be reached while the view is still moving, so the edge is read again only
    // after it has settled.
    if (seekAim_ && !still_) return true;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float edge = QuestSight::kPadding + 1.f;
    const glm::vec3 eye = walker_.eyePosition();
    // Sets a point 10 m from the eye to face. Yaw 0 looks along +z, yaw 90 along +x, and positive
    // pitch looks up.
    const auto look = [&](float yawDegrees, float pitchDegrees) {
      const float yaw = glm::radians(yawDegrees), pitch = glm::radians(pitchDegrees);
      seekAim_ = eye + glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)) * 10.f;
    };
    const float yaw = walker_.viewYaw(), pitch = walker_.viewPitch();
    // Sideways turns keep the present pitch, but within 30 degrees of level.
    const float level = std::clamp(pitch, -30.f, 30.f);
    // The sides are tested first, so a hint in a corner turns the view sideways. With the hint at
    // the bottom and pitch 0, the tries go to -25, -50 and -60; after that pitch is no longer
    // above -55, and the last branch turns round by 150 degrees at level pitch.
    if (r.screen.x <= edge) look(yaw - 40.f, level);
    else if (r.screen.x >= w - edge) look(yaw + 40.f, level);
    else if (r.screen.y <= edge && pitch > -55.f) look(yaw, std::max(pitch - 25.f, -60.f));
    else if (r.screen.y >= h - edge && pitch < 45.f) look(yaw, std::min(pitch + 25.f, 60.f));
    else look(yaw + 150.f, 0.f);
    // Straight below or above, the hint cannot be brought into view from here: go a few steps
    // elsewhere and look again.
    if (++seek_ > 16) {
      seek_ = 0;
      seekAim_.reset();
      step_ = Step::Roam;
    }
    return true;
  }
  seekAim_.reset();
  // In view: a reading counts once the view has settled.
  if (!still_) return true;
  sight_.Record(r, walker_.playerPosition());
  estimate_ = sight_.Estimate();
  // A negative distance does not count as near. Within 2 the walk is skipped and the survey starts
  // at once.
  if (r.distance >= 0 && r.distance <= 2) {
    step_ = Step::Survey;
  } else {
    step_ = Step::Travel;
    // Marks where the last reading was taken, so StepTravel can tell when another is due.
    travelFrom_ = walker_.playerPosition();
  }
  return true;
}

bool GameBot::StepTravel() {
  const glm::vec3 at = walker_.playerPosition();
  // Runs again each time the step is entered, so after a glance or an opened door the path is
  // planned afresh from where the player stands.
  if (stepFrames_ == 1) {
    const auto dest = engine::NavMesh::SamplePosition(*estimate_, 2.5f, engine::NavMesh::kAllAreas);
    if (!dest) {
      Retry("the hint points at no walkable place");
      return true;
    }
    travelTo_ = dest->position;
    if (walker_.WalkTo(travelTo_) == WalkStatus::NoPath) {
      Retry("no way there on the navigation mesh");
      return true;
    }
  }
  const WalkStatus s = walker_.Update();
  if (s == WalkStatus::Arrived) {
    step_ = Step::Survey;
    return true;
  }
  if (s == WalkStatus::Stuck || s == WalkStatus::NoPath) {
    // Something usable in the way is tried first; only when there is nothing, or too many were
    // used already, does this count as a retry.
    if (!ClearTheWay(Step::Travel)) Retry("the walk there got stuck");
    return true;
  }
  // Every few metres a glance at the hint sharpens the guess.
  if (Flat(at, travelFrom_) > 4.f && Flat(at, travelTo_) > 3.f) {
    // Locate comes back here with a fresh estimate. If the guess stays put, a straight 12 m walk
    // stops just past 4 m and again just past 8 m; within 3 m of the goal it is no longer
    // interrupted.
    walker_.Stop();
    step_ = Step::Locate;
  }
  return true;
}

bool GameBot::StepSurvey() {
  const glm::vec3 at = walker_.playerPosition();
  std::vector<Target> seen;
  // After a hidden hint the estimate may be just the player's own position, so the search is
  // centred on the eye and needs no object to be in view. Otherwise the player first faces the
  // estimate, for at most 60 frames, and only what is in view there counts.
  if (close_) {
    // The hint has nothing to show this close: look round for what there is to use.
    seen = VisibleTargets(walker_.eyePosition(), 2.6f, false);
  } else {
    const float error = walker_.Face(*estimate_ + glm::vec3(0.f, 0.3f, 0.f));
    if (error > 4.f && stepFrames_ < 60) return true;
    if (!still_ && stepFrames_ < 60) return true;
    seen = VisibleTargets(*estimate_, 2.2f, true);
  }
  // Not what was already used for this objective to no effect.
  std::erase_if(seen, [this](const Target& t) {
    return std::find(useless_.begin(), useless_.end(), t.object) != useless_.end();
  });
  if (!seen.empty()) {
    target_ = seen.front();
    step_ = Step::Approach;
    return true;
  }
  // Still over 1.2 m away, so the estimate itself is in doubt and another reading is taken. This
  // adds to the same retries_ that Objective limits. Closer in, or after three retries, the place
  // is taken as right and Wander follows.
  if (Flat(at, *estimate_) > 1.2f && retries_ < 3) {
    step_ = Step::Locate;
    ++retries_;
    lastWhy_ = "nothing seen where the hint points";
    return true;
  }
  step_ = Step::Wander;
  return true;
}

bool GameBot::StepRoam() {
  if (stepFrames_ == 1) {
    if (++roams_ > 6) {
      Retry("the hint never came into view");
      roams_ = 0;
      return true;
    }
    const float a = std::uniform_real_distribution<float>(0.f, 6.2831853f)(random_);
    const glm::vec3 p = walker_.playerPosition() + glm::vec3(std::cos(a), 0.f, std::sin(a)) * 5.f;
    const auto dest = engine::NavMesh::SamplePosition(p, 3.f, engine::NavMesh::kAllAreas);
    if (!dest || walker_.WalkTo(dest->position) != WalkStatus::Walking) {
      // Makes the next frame a first frame again, which draws a new direction. Each draw uses up
      // one of the six tries, even when no walk comes of it.
      stepFrames_ = 0;
      return true;
    }
  }
  const WalkStatus s = walker_.Update();
  // Arriving and getting stuck are treated alike: the view differs from here either way, which is
  // all that is wanted.
  if (s != WalkStatus::Walking) {
    walker_.Stop();
    step_ = Step::Locate;
  }
  return true;
}

bool GameBot::StepWander() {
  // Nothing to act on in sight and the place reached: step round it, as a person would when
  // the way on does not open at once.
  if (stepFrames_ == 1) {
    if (++wanders_ > 6) {
      Retry("nothing to act on there, and walking about the place did not complete it");
      wanders_ = 0;
      return true;
    }
    // A random angle and 0.3 to 1.0 m from the estimate, so the player passes over the place from
    // changing sides and can set off a trigger there.
    const float a = std::uniform_real_distribution<float>(0.f, 6.2831853f)(random_);
    const float r = std::uniform_real_distribution<float>(0.3f, 1.0f)(random_);
    const glm::vec3 p = *estimate_ + glm::vec3(std::cos(a) * r, 0.f, std::sin(a) * r);
    const auto dest = engine::NavMesh::SamplePosition(p, 1.5f, engine::NavMesh::kAllAreas);
    if (!dest || walker_.WalkTo(dest->position) == WalkStatus::NoPath) {
      stepFrames_ = 0;
      return true;
    }
  }
  const WalkStatus s = walker_.Update();
  if (s == WalkStatus::Walking) return true;
  walker_.Stop();
  // The step lasts more than 30 frames even if the walk is shorter, which gives the objective time
  // to change. The first walk is followed by a second, and after each even-numbered one the hint
  // is read again.
  if (stepFrames_ > 30) step_ = wanders_ % 2 == 0 ? Step::Locate : Step::Wander;
  if (step_ == Step::Wander && stepFrames_ > 30) stepFrames_ = 0;
  return true;
}

bool GameBot::StepApproach() {
  if (stepFrames_ == 1) {
    const auto stand = StandingPoint(*target_);
    if (!stand) {
      Retry(fmt::format("no place to reach {} from", target_->object->path()));
      return true;
    }
    // Noted before the walk starts, so a later attempt at this objective picks another spot
    // whether or not this one worked.
    triedStands_.push_back(*stand);
    if (walker_.WalkTo(*stand, 0.2f) == WalkStatus::NoPath) {
      Retry("no way to the place to act from");
      return true;
    }
  }
  const WalkStatus s = walker_.Update();
  if (s == WalkStatus::Arrived) step_ = Step::Aim;
  if ((s == WalkStatus::Stuck || s == WalkStatus::NoPath) && !ClearTheWay(Step::Approach)) {
    triedStands_.push_back(walker_.destination());
    Retry("the walk to the thing to act on got stuck");
  }
  return true;
}

bool GameBot::StepAim() {
  const float error = walker_.Face(target_->point);
  if (stepFrames_ > 150) {
    Retry(fmt::format("no prompt to use {} while aiming at it", target_->object->path()));
    return true;
  }
  // The key is pressed only when the aim is within 2 degrees, the view is at rest and the prompt
  // shows. React comes after these tests, so any pause left runs down only while all three hold.
  if (error > 2.f || !still_ || !reader_.FindText("Use")) return true;
  if (!React()) return true;
  keys_.TapKey(engine::Key::E);
  wait_ = std::uniform_int_distribution<int>(8, 16)(random_);
  step_ = Step::Await;
  return true;
}

bool GameBot::StepAwait() {
  // The objective moves on, or a panel opens (handled before this), or nothing happens.
  if (resume_) {
    // A door opened on the way: give it time to swing, then walk on.
    if (stepFrames_ < 50) return true;
    // Going back changes step_, so the resumed step starts with its first-frame setup and plans a
    // new path. The door is not added to useless_, as it was not meant to complete the objective.
    step_ = *resume_;
    resume_.reset();
    target_ = saved_;
    return true;
  }
  if (stepFrames_ < 90) return true;
  // The object had 90 frames to take effect. Listing it makes StepSurvey pass over it until the
  // objective changes.
  useless_.push_back(target_->object);
  Retry(fmt::format("using {} did not complete the objective", target_->object->path()));
  return true;
}

// Returns true when it has found something to use and taken over step_ and target_. The
// interrupted step and its target are kept in resume_ and saved_, and StepAwait restores them. At
// most eight such detours are made per objective.
bool GameBot::ClearTheWay(Step resume) {
  // Blocked where the walkable space goes on: a door, most likely. Use what stands in front.
  if (clears_ >= 8) return false;
  const engine::GameObject* camera = world_->FindWithTag("MainCamera");
  if (!camera) return false;
  glm::vec3 ahead = camera->transform().forward();
  ahead.y = 0.f;
  // Looking straight up or down leaves no level direction, and normalizing a zero vector would
  // give NaN.
  if (glm::length(ahead) < 1e-3f) return false;
  const glm::vec3 eye = walker_.eyePosition();
  // Right in front, a glance down or up finds it: no need for it to be in view already.
  for (const Target& t : VisibleTargets(eye + glm::normalize(ahead) * 0.9f, 1.5f, false)) {
    // The search circle lies around a point 0.9 m ahead and can reach past arm's length, so the
    // distance from the eye is checked as well. Targets come nearest first, and the first within 2
    // m is used.
    if (glm::distance(t.point, eye) > 2.f) continue;
    ++clears_;
    saved_ = target_;
    target_ = t;
    resume_ = resume;
    walker_.Stop();
    step_ = Step::Aim;
    if (options_.verbose) Say(fmt::format("  in the way: {}", t.object->path()));
    return true;
  }
  return false;
}

bool GameBot::Visible(const engine::GameObject& object, glm::vec3 point, glm::vec3 eye, bool inView) const {
  if (inView) {
    const engine::Camera* camera = engine::Camera::Main(*world_);
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(point);
    // Viewport coordinates run from 0 to 1 across the picture, and z must be positive for a point
    // in front of the camera.
    if (!(v.z > 0.f) || v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) return false;
  }
  const engine::GameObject* player = world_->FindWithTag("Player");
  glm::vec3 from = eye;
  const glm::vec3 to = point - eye;
  const float length = glm::length(to);
  if (length < 1e-3f) return true;
  const glm::vec3 dir = to / length;
  float travelled = 0.f;
  // The ray may start inside the player's own colliders, so hits on the player are stepped over,
  // up to six casts in all. Another object in between hides the target. Each new cast starts 1 mm
  // past the last hit so that it does not meet the same surface again.
  for (int i = 0; i < 6; ++i) {
    const auto hit = engine::Physics::Raycast(*world_, from, dir, length - travelled + 0.05f);
    if (!hit || !hit->collider) return false;
    const engine::GameObject& o = hit->collider->gameObject();
    if (o.IsChildOf(object)) return true;
    if (!(player && o.IsChildOf(*player))) return false;
    travelled += hit->distance + 1e-3f;
    from += dir * (hit->distance + 1e-3f);
  }
  return false;
}

// Gathers the usable objects whose collider centre is within radius of near and can be seen from
// the eye, nearest first. An object with several colliders can appear more than once. Held items
// and occupied places are left out.
std::vector<GameBot::Target> GameBot::VisibleTargets(glm::vec3 near, float radius, bool inView) const {
  std::vector<std::pair<float, Target>> found;
  const glm::vec3 eye = walker_.eyePosition();
  const auto consider = [&](const engine::GameObject& root) {
    for (const engine::Collider* c : root.GetComponentsInChildren<engine::Collider>()) {
      if (!c->isActiveAndEnabled()) continue;
      const glm::vec3 p = ColliderCentre(*c);
      const float d = glm::distance(p, near);
      if (d <= radius && Visible(c->gameObject(), p, eye, inView)) found.push_back({d, Target{&c->gameObject(), p}});
    }
  };
  for (const fpkit::Interactable* i : world_->FindObjectsOfType<fpkit::Interactable>())
    if (i->isActiveAndEnabled() && !i->isHeld()) consider(i->gameObject());
  for (const fpkit::PutBackPlace* p : world_->FindObjectsOfType<fpkit::PutBackPlace>())
    if (p->isActiveAndEnabled() && !p->isOccupied()) consider(p->gameObject());
  // Stable, so equal distances keep the order they were found in.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Target> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

// Looks for a spot on the mesh from which the target can be reached and seen, and picks the one
// with the shortest walk. It returns nothing when the player or the target has no mesh nearby, or
// no candidate passes.
std::optional<glm::vec3> GameBot::StandingPoint(const Target& t) {
  const glm::vec3 at = walker_.playerPosition();
  const auto ground = engine::NavMesh::SamplePosition(at, 2.5f, engine::NavMesh::kAllAreas);
  const float eyeHeight = ground ? walker_.eyePosition().y - ground->position.y : 1.6f;
  const auto below = engine::NavMesh::SamplePosition(t.point, 2.5f, engine::NavMesh::kAllAreas);
  if (!ground || !below) return std::nullopt;
  // Turns the whole ring by a random amount, so different seeds stand in slightly different
  // places.
  const float turn = std::uniform_real_distribution<float>(0.f, 0.4f)(random_);
  std::optional<glm::vec3> best;
  float bestLength = 0.f;
  // Four rings of 16 points, 22.5 degrees apart, make 64 candidates at most.
  for (const float r : {0.55f, 0.8f, 1.05f, 1.3f}) {
    for (int k = 0; k < 16; ++k) {
      const float a = turn + static_cast<float>(k) * 0.3926991f;
      const glm::vec3 p(t.point.x + std::cos(a) * r, below->position.y, t.point.z + std::sin(a) * r);
      const auto hit = engine::NavMesh::SamplePosition(p, 0.5f, engine::NavMesh::kAllAreas);
      // Drops points the mesh had to move by more than 0.2 m, which lie beside a wall or off the
      // floor, and those over 0.6 m above or below the floor at the target.
      if (!hit || Flat(hit->position, p) > 0.2f || std::abs(hit->position.y - below->position.y) > 0.6f) continue;
      const glm::vec3 eye = hit->position + glm::vec3(0.f, eyeHeight, 0.f);
      // For a target 1.4 m below the eye, the 1.3 m ring is about 1.91 m away and out of reach,
      // while the 0.55 m ring is about 1.50 m away at some 69 degrees, within both this limit and
      // the next.
      if (glm::distance(eye, t.point) > kReach) continue;
      // Not so steeply that the neck cannot bend that far.
      const float drop = std::atan2(t.point.y - eye.y, std::max(Flat(eye, t.point), 1e-3f));
      if (std::abs(drop) > glm::radians(72.f)) continue;
      bool tried = false;
      for (const glm::vec3& s : triedStands_) tried = tried || Flat(s, hit->position) < 0.3f;
      if (tried || !Visible(*t.object, t.point, eye, false)) continue;
      // Left until last because a path query costs more than the tests above. On equal lengths the
      // earlier candidate stays.
      const float length = PathLength(ground->position, hit->position);
      if (length < 0.f) continue;
      if (!best || length < bestLength) best = hit->position, bestLength = length;
    }
  }
  return best;
}

// Returns true while it is moving the player and false when the objective may go on. Objective is
// not called during a retreat, so the step and objective counts stand still.
bool GameBot::KeepAway() {
  // The clown: seen close, walk away from him for a while, then go back to the objective.
  const vesk::KillerClown* clown = world_->FindObjectOfType<vesk::KillerClown>();
  if (fleeFrames_ > 0) {
    --fleeFrames_;
    const WalkStatus s = walker_.Update();
    if (fleeFrames_ == 0 || s != WalkStatus::Walking) {
      fleeFrames_ = 0;
      walker_.Stop();
      // The retreat has broken off whatever walk was under way, so the search starts again from
      // the new position. Returning false lets Locate run on this same frame.
      step_ = Step::Locate;
      stepFrames_ = 0;
      return false;
    }
    return true;
  }
  if (!clown || flees_ >= 2) return false;  // after that, a catch and a revive are quicker
  const glm::vec3 c = clown->transform().position();
  const glm::vec3 at = walker_.playerPosition();
  // He must be within 7 m and in view, judged by a point 1.2 m above his origin; one behind the
  // player goes unnoticed.
  if (glm::distance(c, at) > 7.f || !Visible(clown->gameObject(), c + glm::vec3(0.f, 1.2f, 0.f), walker_.eyePosition(), true))
    return false;
  glm::vec3 away = at - c;
  away.y = 0.f;
  // Standing on the same spot gives no direction to flee in, so a fixed one is used to avoid
  // normalizing a zero vector.
  if (glm::length(away) < 1e-3f) away = glm::vec3(1.f, 0.f, 0.f);
  away = glm::normalize(away);
  const auto dest = engine::NavMesh::SamplePosition(at + away * 8.f, 4.f, engine::NavMesh::kAllAreas);
  if (!dest || walker_.WalkTo(dest->position) != WalkStatus::Walking) return false;
  Say(fmt::format("frame {}: level {} the clown is near, backing away", frame_, run_->level));
  // Three seconds, or 150 frames at 0.02 seconds each. Arriving or getting stuck ends the retreat
  // sooner.
  fleeFrames_ = static_cast<int>(3.0 / options_.frameSeconds);
  ++flees_;
  return true;
}

}  // namespace bot
