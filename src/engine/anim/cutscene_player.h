#pragma once
// Plays a CutsceneTimeline on its object. Plays when its object is activated (playOnEnable),
// advanced by the CutsceneSystem each frame (phase 7, before animators). Setting `time` jumps:
// objects take the state of the new moment, cues skipped over do not fire.
#include "engine/anim/animator_update_mode.h"
#include "engine/anim/cutscene_timeline.h"
#include "engine/anim/cutscene_wrap_mode.h"
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

#include <vector>

namespace engine {

class CutscenePlayer : public Behaviour {
  VESK_TYPE(CutscenePlayer, Behaviour)
  static void RegisterType();

  Ref<CutsceneTimeline> timeline;
  bool playOnEnable = true;
  CutsceneWrapMode wrapMode = CutsceneWrapMode::None;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Invoked when playback stops: by Stop(), or at the end with wrap mode None.
  Hook<> stopped;

  // From the current time (the start after Stop); no effect while playing.
  void Play();
  // Stops and rewinds to 0; objects keep the state they have.
  void Stop();
  void Pause();
  void Resume();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isPaused() const { return paused_; }
  // Seconds from the start. May be set past the end (skipping); the next frame applies the wrap mode.
  [[nodiscard]] double time() const { return time_; }
  void SetTime(double seconds);
  [[nodiscard]] double duration() const;
  // Applies the state of the current time to every track's object.
  void Evaluate();

  // Advances by `seconds` [>= 0]; the system calls it.
  void Advance(double seconds);

  void OnEnable() override;

 private:
  GameObject* Target(std::size_t track);
  void EvaluateAt(double t);
  void FireCues(double from, double to, bool includeFrom);
  void FireCue(std::size_t track, const AnimatorCue& cue);
  void FireCue(std::size_t track, const MethodCue& cue);

  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool fresh_ = false;  // cues at the current time are still due
  std::vector<Ref<GameObject>> targets_;
  ObjectHandle targetsFor_{};
};

}  // namespace engine
