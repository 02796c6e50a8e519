#pragma once
// Where the current objective is, as a person learns it from the hint: the indicator sits over
// the objective's place on screen (pinned to an edge while that place is out of view) with the
// distance beneath it. Each reading taken while the view stands still is a line of sight from
// the eye; two from different places cross at the objective, and one with its distance gives a
// first guess.
#include "bot/screen_reader.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace bot {

class QuestSight {
 public:
  enum class Seen { Hidden, Edge, Point };
  struct Reading {
    Seen seen = Seen::Hidden;
    glm::vec2 screen{0.f};  // pixels
    int distance = -1;      // the label's whole metres, -1 when it shows none
  };

  explicit QuestSight(const engine::World& world) : world_(&world) {}

  // Forgets the readings (the objective changed).
  void Reset() { rays_.clear(); }
  // What the indicator shows now.
  [[nodiscard]] Reading Read() const;
  // Keeps a reading taken while the view and the player stood still since the last frame.
  void Record(const Reading& reading, glm::vec3 playerPosition);
  [[nodiscard]] std::optional<glm::vec3> Estimate() const;
  [[nodiscard]] std::size_t readings() const { return rays_.size(); }

  // The indicator's icon and its label, as the hint's template names them.
  static constexpr const char* kIcon = "Indicator";
  static constexpr const char* kButton = "HintButton";
  // How far from every screen edge the indicator stays, in pixels.
  static constexpr float kPadding = 100.f;

 private:
  struct Ray {
    glm::vec3 origin, direction, player;
    int distance;
  };
  const engine::World* world_;
  std::vector<Ray> rays_;
};

}  // namespace bot
