#include "bot/walker.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"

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

WalkStatus Walker::WalkTo(glm::vec3 destination) {
  Stop();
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
  lastYaw_ = viewYaw();
  lastPixels_ = 0.f;
  best_ = Remaining(at);
  sinceProgress_ = 0;
  status_ = WalkStatus::Walking;
  return status_;
}

void Walker::Stop() {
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

  // Learn the look's gain from the last turn, so any sensitivity setting works.
  if (std::abs(lastPixels_) >= 2.f) {
    const float turned = Wrap(yaw - lastYaw_);
    if (std::abs(turned) > 0.05f) {
      const float seen = std::clamp(turned / lastPixels_, -5.f, 5.f);
      if (std::abs(seen) > 0.005f) {
        const float blended = 0.5f * degreesPerPixel_ + 0.5f * seen;
        degreesPerPixel_ = std::abs(blended) > 0.005f ? blended : seen;  // a sign flip passes through zero
      }
    }
  }
  lastYaw_ = yaw;

  if (Flat(at, destination_) <= options_.arriveRadius) {
    Hold(false);
    lastPixels_ = 0.f;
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
    lastPixels_ = 0.f;
    status_ = WalkStatus::Stuck;
    return status_;
  }

  const float error = Wrap(YawTowards(at, aim) - yaw);
  // A hand is never perfectly still: a little seeded tremor on every turn.
  std::uniform_real_distribution<float> tremor(-0.3f, 0.3f);
  float pixels = error / degreesPerPixel_ + tremor(*random_);
  pixels = std::clamp(pixels, -options_.maxTurnPixels, options_.maxTurnPixels);
  if (std::abs(error) < 0.5f) pixels = 0.f;
  if (pixels != 0.f) input_.system().Queue(engine::InputEvent::MouseDeltaBy({pixels, 0.f}));
  lastPixels_ = pixels;
  Hold(std::abs(error) < options_.walkWithin);
  return status_;
}

}  // namespace bot
