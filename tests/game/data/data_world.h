#pragma once
// A game test world on a given settings store: every engine type and the settings types
// registered, the engine systems installed, quality and global volume back at their defaults.
// Two of these in turn on one store are a restart of the game.
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/render/quality_settings.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/load_error.h"
#include "engine/store/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "game/data/register_types.h"
#include "support/test_world.h"

#include <memory>
#include <string>

namespace data_testing {

class DataWorld {
 public:
  explicit DataWorld(engine::SettingsStore& store) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameDataTypes();
    engine::QualitySettings::ResetState();
    engine::AudioListener::ResetState();
    engine::LoadErrors listErrors;  // no build list: these tests switch no scenes
    (void)engine::EngineRuntime::Install(w.world(), {VESK_SOURCE_DIR "/tests/game/assets", {}, &store}, listErrors);
  }
  ~DataWorld() {
    engine::QualitySettings::ResetState();
    engine::AudioListener::ResetState();
  }

  // An inactive object, so that components added to it are created only once configured.
  engine::GameObject& Inactive(std::string name, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = w.Make(std::move(name), parent);
    o.SetActive(false);
    return o;
  }
  engine::GameObject& Widget(std::string name, engine::GameObject* parent = nullptr) {
    return w->CreateGameObject(std::move(name), parent, std::make_unique<engine::RectTransform>());
  }

  testing_support::TestWorld w{0.1};
};

}  // namespace data_testing
