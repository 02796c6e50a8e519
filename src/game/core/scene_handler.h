#pragma once
// A self-contained loader with its own loading panel (not kept across loads: the panel and the
// routine end with the scene they belong to), plus a timed reveal of one object behind a second
// panel. No guard against a second load.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

#include <string>

namespace vesk {

class SceneHandler : public engine::Behaviour {
  VESK_TYPE(SceneHandler, engine::Behaviour)
  static void RegisterType();

  static constexpr float kActivateAt = 0.9f;  // fill [0, 1] from which the switch is allowed

  engine::Ref<engine::Image> loadingItem;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> fakedLoadingPanel;
  float fakedLoadingPanelDuration = 0.f;  // seconds of scaled time

  [[nodiscard]] int GetCurrentSceneIndex() const;
  void LoadScene(int sceneBuildIndex);
  void LoadScene(const std::string& sceneName);
  void LoadSceneObject(engine::Ref<engine::GameObject> obj);

  engine::Routine LoadSceneRoutine(int sceneBuildIndex);
  engine::Routine LoadSceneObjectRoutine(engine::Ref<engine::GameObject> obj);
};

}  // namespace vesk
