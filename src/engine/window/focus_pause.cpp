/*
 * Turns focus events into a paused state, acting only when that state changes, so repeated events
 * do not pause audio or notify twice.
 */
#include "engine/window/focus_pause.h"

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/window/window.h"

namespace engine {

bool FocusPause::Apply(const WindowEvents& events, World& world) {
  if (events.focusLost && !paused_) {
    paused_ = true;
    if (auto* audio = world.GetSystem<AudioSystem>()) audio->device().PauseOutput();
    Application::NotifyBackground();
  }
  // Tested after the loss, so when one batch holds both events a running game pauses, notifies,
  // resumes and returns false.
  if (events.focusGained && paused_) {
    paused_ = false;
    if (auto* audio = world.GetSystem<AudioSystem>()) audio->device().ResumeOutput();
  }
  return paused_;
}

}  // namespace engine
