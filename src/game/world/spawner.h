#pragma once
// Creates copies of a template at random spawn points over time: a run waits `delay` seconds of
// scaled time before each of its `amount` copies. Runs may overlap; deactivating the spawner
// stops them.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/scene/template.h"

#include <vector>

namespace vesk {

class Spawner : public engine::Behaviour {
  VESK_TYPE(Spawner, engine::Behaviour)

  engine::Ref<engine::Template> templateToSpawn;
  int amountToSpawn = 0;
  float delayBetweenSpawns = 0.f;  // seconds
  bool spawnOnAwake = false;

  // Starts a run: `amount` copies [<= 0 makes none], one every `delay` seconds.
  void SpawnObjects(engine::Template* spawnTemplate, int amount, float delay);
  [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& SpawnPoints() const { return spawnPoints; }

  void OnStart() override;

  static void RegisterType();

 protected:
  // Set in the scene. [at least one]
  std::vector<engine::Ref<engine::Transform>> spawnPoints;

 private:
  engine::Routine Run(engine::Ref<engine::Template> spawnTemplate, int amount, float delay);
  void SpawnOne(engine::Template& spawnTemplate);
};

}  // namespace vesk
