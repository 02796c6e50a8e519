/*
 * Adds up horizontal travel frame by frame and takes a step each time the sum reaches
 * stepDistance. OnUpdate does the measuring and Step the counting and the sound, so steps are
 * counted even when nothing can play.
 */
#include "kits/fpkit/footsteps.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/physics/character_controller.h"

#include <glm/geometric.hpp>

namespace fpkit {

void Footsteps::OnEnable() {
  body_ = gameObject().GetComponentInParent<engine::CharacterController>();
  haveLast_ = false;  // re-enabled after a cutscene or a revive: start counting afresh
}

void Footsteps::OnUpdate() {
  const glm::vec3 at = transform().position();
  // With no controller above it, the object counts as grounded.
  const bool grounded = !body_ || body_->isGrounded();
  glm::vec3 moved = haveLast_ ? at - last_ : glm::vec3(0.f);
  moved.y = 0.f;
  // Stored before the early return below, so a fall or a placement isn't added to the next walked
  // frame.
  last_ = at;
  haveLast_ = true;
  const float d = glm::length(moved);
  if (!grounded || d >= kPlacedDistance) return;
  travelled_ += d;
  if (stepDistance <= 0.f || travelled_ < stepDistance) return;
  // The remainder carries over to keep the spacing even: at 0.75 m per step, 0.80 m travelled
  // leaves 0.05 m.
  travelled_ -= stepDistance;
  if (travelled_ >= stepDistance) travelled_ = 0.f;  // one step per frame, however fast
  Step();
}

void Footsteps::Step() {
  ++steps_;
  engine::AudioSource* out = source ? source.get() : GetComponent<engine::AudioSource>();
  if (!out || clips.empty()) return;
  int pick = 0;
  const int n = static_cast<int>(clips.size());
  if (n > 1 && lastClip_ < 0) {
    pick = engine::Random::Range(0, n - 1);
  } else if (n > 1) {
    pick = engine::Random::Range(0, n - 2);  // any clip but the last one
    // With 4 clips and clip 1 last, the draw is 0 to 2, and 0, 1, 2 map to 0, 2, 3, each equally
    // likely.
    if (pick >= lastClip_) ++pick;
  }
  lastClip_ = pick;
  if (engine::AudioClip* clip = clips[static_cast<std::size_t>(pick)].get()) out->PlayOneShot(clip, volume);
}

void Footsteps::RegisterType() {
  engine::Register<Footsteps>()
      .Field("source", &Footsteps::source)
      .Field("clips", &Footsteps::clips)
      .Field("stepDistance", &Footsteps::stepDistance)
      .Field("volume", &Footsteps::volume);
}

}  // namespace fpkit
