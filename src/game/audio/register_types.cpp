/*
 * Registers the engine's audio types and then the game's, inside the initializer of a
 * function-local static, which the language runs only once however often the function is called.
 */
#include "game/audio/register_types.h"

#include "engine/audio/register_types.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sounds.h"
#include "game/audio/trigger_sound.h"

namespace vesk {

void RegisterGameAudioTypes() {
  static const bool done = [] {
    engine::RegisterAudioTypes();
    RegisterSounds();
    SoundManager::RegisterType();
    TriggerSound::RegisterType();
    return true;
  }();
  (void)done;
}

}  // namespace vesk
