/*
 * Turns a request into a timed routine that makes one copy per step at a randomly picked spawn
 * point. OnStart issues a request from the scene's settings if spawnOnAwake is set, and
 * SpawnObjects takes others. A run carries its own template, amount and delay, so overlapping runs
 * share just the spawn points.
 */
#include "game/world/spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"
#include "engine/scene/scene_loader.h"

namespace vesk {

void Spawner::RegisterType() {
  engine::Register<Spawner>()
      .Field("templateToSpawn", &Spawner::templateToSpawn)
      .Field("amountToSpawn", &Spawner::amountToSpawn)
      .Field("delayBetweenSpawns", &Spawner::delayBetweenSpawns)
      .Field("spawnOnAwake", &Spawner::spawnOnAwake)
      .Field("spawnPoints", &Spawner::spawnPoints);
}

void Spawner::OnStart() {
  if (spawnOnAwake) SpawnObjects(templateToSpawn.get(), amountToSpawn, delayBetweenSpawns);
}

void Spawner::SpawnObjects(engine::Template* spawnTemplate, int amount, float delay) {
  StartRoutine(Run(engine::Ref<engine::Template>(spawnTemplate), amount, delay));
}

engine::Routine Spawner::Run(engine::Ref<engine::Template> spawnTemplate, int amount, float delay) {
  for (int i = 0; i < amount; ++i) {
    // An amount of 3 with a delay of 2 gives copies at about 2, 4 and 6 seconds.
    co_await engine::Seconds(delay);
    SpawnOne(*spawnTemplate);
  }
}

void Spawner::SpawnOne(engine::Template& spawnTemplate) {
  // Tested for each copy, so an empty list logs an error per copy while the run continues. It also
  // keeps the upper bound below from becoming -1.
  if (spawnPoints.empty()) {
    engine::Log::Error("{}: Spawner has no spawn points", path());
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(spawnPoints.size()) - 1);
  const glm::vec3 at = spawnPoints[static_cast<std::size_t>(pick)]->position();
  (void)engine::SceneLoader::Instantiate(spawnTemplate, nullptr, at, engine::Rotations::identity);
}

}  // namespace vesk
