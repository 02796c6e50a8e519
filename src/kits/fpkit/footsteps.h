#pragma once
// The player's footsteps: while its character controller walks on the ground, one step sound
// every `stepDistance` metres of horizontal travel, a clip drawn from `clips` (not the same one
// twice running when there are several). Falling, standing, turning and being placed somewhere
// make no sound. Sits on the player or a child of it.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class CharacterController;
}

namespace fpkit {

class Footsteps : public engine::Behaviour {
  VESK_TYPE(Footsteps, engine::Behaviour)
  static void RegisterType();

  // Moves this far in one frame count as being placed, not walked (metres).
  static constexpr float kPlacedDistance = 1.5f;

  // Plays the steps; this object's own source when empty.
  engine::Ref<engine::AudioSource> source;
  std::vector<engine::Ref<engine::AudioClip>> clips;
  float stepDistance = 0.75f;  // metres of travel per step [> 0]
  float volume = 1.f;          // scale of each step [0, 1]

  // Steps taken since creation (with or without a clip to play).
  [[nodiscard]] int stepCount() const { return steps_; }

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Step();

  engine::Ref<engine::CharacterController> body_;
  glm::vec3 last_{0.f};
  bool haveLast_ = false;
  float travelled_ = 0.f;
  int steps_ = 0;
  int lastClip_ = -1;
};

}  // namespace fpkit
