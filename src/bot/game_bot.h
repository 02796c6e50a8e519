#pragma once
// The automated player of the shipped game. From the menu it picks the difficulty and each
// listed level with the menu's buttons (watching a video to unlock a level when it is locked),
// skips the intro, and plays the level's objectives one by one from what it reads: the quest
// line, the hint indicator it asks for, the panels that open, the walkable space and the things
// it can see. It acts only through input events. It prints one line per objective reached and,
// when it cannot go on, the level, the objective, the frame and where the player stood.
#include "bot/pointer.h"
#include "bot/quest_sight.h"
#include "bot/screen_reader.h"
#include "bot/walker.h"
#include "engine/input/input_script.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bot {

struct GameBotOptions {
  std::vector<int> levels;  // 1-based, in order
  int difficulty = 0;       // the stored value of the menu's mode (0 Baby, 2 Ghost, 4 NightMare)
  std::uint64_t seed = 1;
  double frameSeconds = 1.0 / 60.0;
  long long levelFrames = 60LL * 60 * 8;  // per level, from its choice in the menu to its end
  int objectiveFrames = 60 * 90;          // per objective, while the player has control
  int maxRevives = 30;  // a person keeps watching the video to go on
  std::string questTextPath = "/Canvas/QuestLine/Text";  // where a player reads the objective
  std::FILE* out = nullptr;                              // lines as they happen; null keeps them only
  bool verbose = false;                                  // also each change of what it is doing
};

struct LevelRun {
  int level = 0;
  bool finished = false;
  long long frames = 0;  // from the tap on its menu button (or "Next level") to its finished panel
  int revives = 0;
  std::vector<std::string> objectives;  // in the order they were shown
};

struct GameBotResult {
  bool finished = false;  // every listed level
  long long frames = 0;
  std::vector<std::string> lines;
  std::vector<std::string> trace;  // one line per frame: frame, position, view
  std::vector<LevelRun> levels;
  [[nodiscard]] std::uint64_t TraceHash() const;
};

class GameBot {
 public:
  GameBot(engine::World& world, GameBotOptions options);

  GameBotResult Run();

 private:
  enum class Phase { Menu, Loading, Playing };
  // What the player is doing about the current objective.
  enum class Step { Locate, Travel, Survey, Approach, Aim, Await, Wander, Roam };

  struct Target {
    const engine::GameObject* object = nullptr;  // what the crosshair must rest on
    glm::vec3 point{0.f};                        // its middle, as seen
  };

  void Say(std::string line);
  bool Fail(std::string why);
  [[nodiscard]] std::string Where() const;

  // One frame of each screen; false once the run cannot go on.
  bool Menu();
  bool Play();
  bool Panels(bool& busy);
  bool Objective();

  void StartObjective(const std::string& text);
  void StartLevel(int level);
  bool Tap(std::string_view label);
  bool TapText(const ScreenText& text);
  [[nodiscard]] bool React();  // true once a person's reaction time has passed

  // Objective steps.
  bool StepLocate();
  bool StepTravel();
  bool StepSurvey();
  bool StepApproach();
  bool StepAim();
  bool StepAwait();
  bool StepWander();
  bool StepRoam();
  void Retry(std::string why);
  [[nodiscard]] std::vector<Target> VisibleTargets(glm::vec3 near, float radius, bool inView) const;
  [[nodiscard]] std::optional<glm::vec3> StandingPoint(const Target& t);
  [[nodiscard]] bool Visible(const engine::GameObject& object, glm::vec3 point, glm::vec3 eye, bool inView) const;
  bool KeepAway();
  // Uses what blocks the way ahead (a shut door); false when nothing there can be used.
  bool ClearTheWay(Step resume);

  engine::World* world_;
  GameBotOptions options_;
  std::mt19937_64 random_;
  ScreenReader reader_;
  Pointer pointer_;
  Walker walker_;
  QuestSight sight_;
  engine::InputScript keys_;
  GameBotResult result_;

  long long frame_ = 0;
  Phase phase_ = Phase::Menu;
  std::size_t next_ = 0;        // index into options_.levels of the level to play
  LevelRun* run_ = nullptr;     // the level being played
  long long levelStart_ = 0;
  bool inLevel_ = false;  // its objectives have been on screen
  bool loading_ = false;  // the loading screen is up
  bool loaded_ = false;   // it has been up and gone since the level was chosen
  int wait_ = 0;                // frames before the next deliberate act
  int menuTaps_ = 0;
  bool difficultyTapped_ = false;
  bool unlocking_ = false;
  int adFrames_ = 0;

  // The objective being worked on.
  std::string objective_;
  Step step_ = Step::Locate;
  int stepFrames_ = 0;
  int objectiveFrames_ = 0;
  int retries_ = 0;
  std::optional<glm::vec3> estimate_;
  glm::vec3 travelFrom_{0.f};
  std::optional<Target> target_;
  std::vector<glm::vec3> triedStands_;
  int wanders_ = 0;
  int clears_ = 0;
  int roams_ = 0;
  int flees_ = 0;
  bool close_ = false;  // the hint hid itself: the place is within a step or two
  std::vector<const engine::GameObject*> useless_;  // used for this objective to no effect
  std::optional<Step> resume_;    // what to go back to after using something in the way
  std::optional<Target> saved_;
  glm::vec3 travelTo_{0.f};
  int seek_ = 0;       // turns made looking for the hint
  std::optional<glm::vec3> seekAim_;  // where the view is turning to bring the hint in
  int hintTaps_ = 0;
  std::string lastWhy_;  // the last reason to try again, for the failure line
  bool still_ = false;   // the view and the player did not move in the last frame

  // Panels.
  std::string code_;            // the digits read last on a note
  std::vector<std::string> typing_;  // labels still to tap on a keypad or dial pad
  bool typed_ = false;
  int panelFrames_ = 0;
  int fleeFrames_ = 0;
  std::string lastTapError_;  // the last refused tap, said once when verbose
};

}  // namespace bot
