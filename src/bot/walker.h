#pragma once
// Walks the player to a place along the navigation mesh the way a person does: turns with the
// mouse (locked-cursor look deltas) toward the next corner of the route and holds forward while
// roughly facing it. Reads only the player's own position, where the camera looks and the mesh.
// A stuck detector ends the walk when the route stops getting shorter.
#include "engine/input/input_script.h"
#include "engine/input/key.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <random>
#include <vector>

namespace bot {

enum class WalkStatus { Idle, Walking, Arrived, Stuck, NoPath };

struct WalkerOptions {
  float arriveRadius = 0.6f;   // metres, on the ground plane, from the destination
  float cornerRadius = 0.35f;  // metres: close enough to a corner to aim at the next
  float walkWithin = 30.f;     // degrees of aim error under which forward is held
  float maxTurnDegrees = 15.f; // per frame
  int stuckFrames = 90;        // frames without the route shortening by `stuckProgress`
  float stuckProgress = 0.25f; // metres
};

class Walker {
 public:
  Walker(engine::World& world, std::mt19937_64& random, WalkerOptions options = {});

  // Plans a route from where the player stands. NoPath when either end is off the mesh; a route
  // that only gets near the destination is walked, and ends Stuck if it cannot arrive.
  WalkStatus WalkTo(glm::vec3 destination);
  // The same, arriving within `radius` metres instead of the options' radius.
  WalkStatus WalkTo(glm::vec3 destination, float radius);
  // Once per frame before the step: reads where the player is and looks, queues the look and
  // the forward key for the next frame. Arrived, Stuck and NoPath release forward and stay.
  WalkStatus Update();
  // Lets go of forward and forgets the route.
  void Stop();
  // Turns the view toward `point` (yaw and pitch) by this frame's mouse look, without walking.
  // Returns the angle in degrees still between the view and the point, as read before the turn.
  float Face(glm::vec3 point);
  // Turns the view by about `degrees` of yaw this frame (looking round).
  void TurnBy(float degrees);
  // Holds or lets go of a movement key (backing off, side-stepping).
  void HoldKey(engine::Key key, bool down);

  [[nodiscard]] WalkStatus status() const { return status_; }
  [[nodiscard]] const std::vector<glm::vec3>& route() const { return corners_; }
  [[nodiscard]] glm::vec3 destination() const { return destination_; }
  // The player's feet-level position as last read, and where the camera faces (degrees about +Y).
  [[nodiscard]] glm::vec3 playerPosition() const;
  [[nodiscard]] float viewYaw() const;
  // Degrees above the horizon the camera looks (negative: down).
  [[nodiscard]] float viewPitch() const;
  [[nodiscard]] glm::vec3 eyePosition() const;
  // For a trace of the walk: the last aim error, whether forward is held, the learned gain.
  [[nodiscard]] std::string Describe() const;

 private:
  void Hold(bool forward);
  [[nodiscard]] float Remaining(glm::vec3 from) const;
  // Learns the look's gains from how the view answered the last mouse delta.
  void Learn();
  void Look(glm::vec2 pixels);
  // Pixels to send this frame to close these view errors (degrees).
  [[nodiscard]] glm::vec2 Steer(float yawError, float pitchError);

  engine::World* world_;
  std::mt19937_64* random_;
  WalkerOptions options_;
  engine::InputScript input_;
  WalkStatus status_ = WalkStatus::Idle;
  glm::vec3 destination_{0.f};
  float arriveRadius_ = 0.6f;
  std::vector<glm::vec3> corners_;
  std::size_t next_ = 0;
  bool forward_ = false;
  // Degrees turned per pixel sent, learned from how the view answered (sensitivity unknown).
  float degreesPerPixel_ = 0.2f;
  float degreesPerPixelUp_ = 0.2f;
  float lastYaw_ = 0.f;
  float lastPitch_ = 0.f;
  float lastPixels_ = 0.f;
  float lastPixelsUp_ = 0.f;
  float sentX_ = 0.f, seenX_ = 0.f, sentY_ = 0.f, seenY_ = 0.f;
  bool pitchLearned_ = false;
  std::vector<engine::Key> held_;
  float best_ = 0.f;
  int sinceProgress_ = 0;
  float lastError_ = 0.f;
};

}  // namespace bot
