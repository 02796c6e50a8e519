#pragma once
// A headless world for tests: seeded random generator, captured log, fixed frame steps.
#include "engine/core/random.h"
#include "engine/core/register_types.h"
#include "engine/core/world.h"
#include "support/log_capture.h"

namespace testing_support {

class TestWorld {
 public:
  explicit TestWorld(double frameSeconds = 0.1) : frame_(frameSeconds) {
    engine::RegisterCoreTypes();
    engine::Random::Seed(1234);
    scene_ = &world_.CreateScene("Test", 0);
    world_.ActivateScene(*scene_);
  }

  engine::World& world() { return world_; }
  engine::World* operator->() { return &world_; }
  engine::Scene& scene() { return *scene_; }
  LogCapture& log() { return log_; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(frame_);
  }
  void StepSeconds(double seconds) { world_.Step(seconds); }
  engine::GameObject& Make(std::string name, engine::GameObject* parent = nullptr) {
    return world_.CreateGameObject(std::move(name), parent);
  }

 private:
  LogCapture log_;  // first, so it outlives the world's shutdown messages
  engine::World world_;
  engine::Scene* scene_;
  double frame_;
};

}  // namespace testing_support
