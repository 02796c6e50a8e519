#include "bot/walker.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

constexpr float kDegrees = 57.2957795f;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Into (-180, 180].
float Wrap(float degrees) {
  degrees = std::fmod(degrees, 360.f);
  if (degrees > 180.f) degrees -= 360.f;
  if (degrees <= -180.f) degrees += 360.f;
  return degrees;
}

// +Z forward, +X right: yaw 90 faces +X.
float YawTowards(glm::vec3 from, glm::vec3 to) { return std::atan2(to.x - from.x, to.z - from.z) * kDegrees; }

}  // namespace

Walker::Walker(engine::World& world, std::mt19937_64& random, WalkerOptions options)
    : world_(&world), random_(&random), options_(options), input_(world) {}

glm::vec3 Walker::playerPosition() const {
  const engine::GameObject* p = world_->FindWithTag("Player");
  return p ? p->transform().position() : glm::vec3(0.f);
}

float Walker::viewYaw() const {
  const engine::GameObject* c = world_->FindWithTag("MainCamera");
  if (!c) return 0.f;
  const glm::vec3 f = c->transform().forward();
  return std::atan2(f.x, f.z) * kDegrees;
}

float Walker::Remaining(glm::vec3 from) const {
  if (next_ >= corners_.size()) return Flat(from, destination_);
  float d = Flat(from, corners_[next_]);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) d += Flat(corners_[i - 1], corners_[i]);
  return d + Flat(corners_.back(), destination_);
}

WalkStatus Walker::WalkTo(glm::vec3 destination) { return WalkTo(destination, options_.arriveRadius); }

WalkStatus Walker::WalkTo(glm::vec3 destination, float radius) {
  Stop();
  arriveRadius_ = radius;
  destination_ = destination;
  const glm::vec3 at = playerPosition();
  const auto start = engine::NavMesh::SamplePosition(at, 2.5f, engine::NavMesh::kAllAreas);
  const auto end = engine::NavMesh::SamplePosition(destination, 2.5f, engine::NavMesh::kAllAreas);
  engine::NavMeshPath path;
  if (!start || !end || !engine::NavMesh::CalculatePath(start->position, end->position, engine::NavMesh::kAllAreas, path) ||
      path.status() == engine::NavMeshPathStatus::Invalid || path.corners().empty()) {
    status_ = WalkStatus::NoPath;
    return status_;
  }
  corners_ = path.corners();
  next_ = corners_.size() > 1 ? 1 : 0;  // the first corner is where the player stands
  best_ = Remaining(at);
  sinceProgress_ = 0;
  status_ = WalkStatus::Walking;
  return status_;
}

float Walker::viewPitch() const {
  const engine::GameObject* c = world_->FindWithTag("MainCamera");
  if (!c) return 0.f;
  const glm::vec3 f = c->transform().forward();
  return std::asin(std::clamp(f.y, -1.f, 1.f)) * kDegrees;
}

glm::vec3 Walker::eyePosition() const {
  const engine::GameObject* c = world_->FindWithTag("MainCamera");
  return c ? c->transform().position() : playerPosition();
}

// Both gains are learned from what the view did, so any sensitivity setting works. The
// game may ease the look over a few frames, so the turn seen is compared with the pixels sent
// over the last several frames, not one.
void Walker::Learn() {
  const float yaw = viewYaw(), pitch = viewPitch();
  const auto learn = [](float& gain, float& sent, float& seen, float turned, float pixels) {
    sent = 0.85f * sent + pixels;
    seen = 0.85f * seen + turned;
    if (std::abs(sent) < 20.f || std::abs(seen) < 1.f) return false;  // too little to tell
    const float ratio = seen / sent;
    if (std::abs(ratio) < 0.02f || std::abs(ratio) > 5.f) return false;  // the view is not answering
    // Right turns right and up looks up: only how far is learned. An eased view still turns the
    // old way for a moment after the hand turns back, and the game may turn the view itself.
    if (ratio < 0.f) return false;
    gain = 0.7f * gain + 0.3f * ratio;
    return true;
  };
  learn(degreesPerPixel_, sentX_, seenX_, Wrap(yaw - lastYaw_), lastPixels_);
  // Pitch stops at its limits: a turn that did nothing there teaches nothing. Until it has been
  // learned, the look is taken to be as quick up and down as sideways.
  if (std::abs(pitch) < 75.f && learn(degreesPerPixelUp_, sentY_, seenY_, pitch - lastPitch_, lastPixelsUp_))
    pitchLearned_ = true;
  if (!pitchLearned_) degreesPerPixelUp_ = degreesPerPixel_;
  lastYaw_ = yaw;
  lastPitch_ = pitch;
  lastPixels_ = lastPixelsUp_ = 0.f;
}

void Walker::Look(glm::vec2 pixels) {
  if (pixels.x != 0.f || pixels.y != 0.f) input_.system().Queue(engine::InputEvent::MouseDeltaBy(pixels));
  lastPixels_ = pixels.x;
  lastPixelsUp_ = pixels.y;
}

glm::vec2 Walker::Steer(float yawError, float pitchError) {
  // A share of the error each frame, no faster than a quick flick: the hand settles on a small
  // target instead of overshooting it, and an eased look cannot make it swing.
  const auto turn = [this](float error, float gain) {
    if (std::abs(error) < 0.3f) return 0.f;
    const float degrees = std::clamp(0.35f * error, -options_.maxTurnDegrees, options_.maxTurnDegrees);
    return degrees / gain;
  };
  std::uniform_real_distribution<float> tremor(-0.2f, 0.2f);
  glm::vec2 pixels(turn(yawError, degreesPerPixel_), turn(pitchError, degreesPerPixelUp_));
  if (pixels.x != 0.f) pixels.x += tremor(*random_);
  return pixels;
}

float Walker::Face(glm::vec3 point) {
  Learn();
  const glm::vec3 eye = eyePosition();
  const float yawError = Wrap(YawTowards(eye, point) - viewYaw());
  const glm::vec3 d = point - eye;
  const float flat = glm::length(glm::vec2(d.x, d.z));
  const float pitchError = std::atan2(d.y, std::max(flat, 1e-4f)) * kDegrees - viewPitch();
  Look(Steer(yawError, pitchError));
  return std::sqrt(yawError * yawError + pitchError * pitchError);
}

void Walker::TurnBy(float degrees) {
  Learn();
  Look({degrees / degreesPerPixel_, 0.f});
}

void Walker::HoldKey(engine::Key key, bool down) {
  const auto it = std::find(held_.begin(), held_.end(), key);
  if (down == (it != held_.end())) return;
  if (down) {
    held_.push_back(key);
    input_.PressKey(key);
  } else {
    held_.erase(it);
    input_.ReleaseKey(key);
  }
}

std::string Walker::Describe() const {
  const glm::vec3 c = next_ < corners_.size() ? corners_[next_] : destination_;
  return fmt::format("walk {} error {:.1f} forward {} gain {:.3f}/{:.3f} corner {}/{} ({:.2f}, {:.2f}, {:.2f}) best {:.2f} since {}",
                     static_cast<int>(status_), lastError_, forward_, degreesPerPixel_, degreesPerPixelUp_, next_,
                     corners_.size(), c.x, c.y, c.z, best_, sinceProgress_);
}

void Walker::Stop() {
  for (const engine::Key k : std::vector<engine::Key>(held_)) HoldKey(k, false);
  Hold(false);
  corners_.clear();
  next_ = 0;
  if (status_ == WalkStatus::Walking) status_ = WalkStatus::Idle;
}

void Walker::Hold(bool forward) {
  if (forward == forward_) return;
  forward_ = forward;
  if (forward) input_.PressKey(engine::Key::W);
  else input_.ReleaseKey(engine::Key::W);
}

WalkStatus Walker::Update() {
  if (status_ != WalkStatus::Walking) return status_;
  const glm::vec3 at = playerPosition();
  const float yaw = viewYaw();

  Learn();

  if (Flat(at, destination_) <= arriveRadius_) {
    Hold(false);
    Look({0.f, 0.f});
    status_ = WalkStatus::Arrived;
    return status_;
  }
  while (next_ + 1 < corners_.size() && Flat(at, corners_[next_]) <= options_.cornerRadius) ++next_;
  const glm::vec3 aim = next_ < corners_.size() && Flat(at, corners_[next_]) > options_.cornerRadius ? corners_[next_]
                                                                                                     : destination_;

  const float remaining = Remaining(at);
  if (remaining < best_ - options_.stuckProgress) {
    best_ = remaining;
    sinceProgress_ = 0;
  } else if (++sinceProgress_ >= options_.stuckFrames) {
    Hold(false);
    Look({0.f, 0.f});
    status_ = WalkStatus::Stuck;
    return status_;
  }

  const float error = Wrap(YawTowards(at, aim) - yaw);
  lastError_ = error;
  // Eyes back to the horizon while walking.
  Look(Steer(error, -viewPitch()));
  Hold(std::abs(error) < options_.walkWithin);
  return status_;
}

}  // namespace bot
