/*
 * Plays a timeline by splitting it into state and cues. State (activation and transforms) is
 * recomputed from the time alone, so it can be applied at any moment, while cues fire when an
 * advance crosses their time. Each advance fires the cues first, then stores the new time and
 * applies the state, and it gives up as soon as a cue has stopped the player. Both halves find
 * their objects through one per-track cache.
 */
#include "engine/anim/cutscene_player.h"

#include "engine/anim/animator.h"
#include "engine/anim/cutscene_system.h"
#include "engine/anim/method_caller.h"
#include "engine/anim/object_path.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/rotations.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A long frame on a short looping cutscene plays at most this many passes.
constexpr int kMaxPassesPerFrame = 64;

}  // namespace

// Enrols again on each enable, because the system drops disabled players from its list. A player
// that was paused when disabled stays paused: it still counts as playing, so Play, which would
// resume it, is not called.
void CutscenePlayer::OnEnable() {
  CutsceneSystem::For(world()).Add(*this);
  if (playOnEnable && !playing_) Play();
}

double CutscenePlayer::duration() const {
  const CutsceneTimeline* t = timeline.get();
  return t ? t->duration() : 0.0;
}

void CutscenePlayer::Play() {
  if (playing_ && !paused_) return;
  if (!timeline) {
    Log::Warning("{}: CutscenePlayer.Play without a timeline", path());
    return;
  }
  // Only a real start makes cues at the current time due; resuming from pause must not fire them a
  // second time.
  if (!playing_) fresh_ = true;
  playing_ = true;
  paused_ = false;
  CutsceneSystem::For(world()).Add(*this);
  EvaluateAt(time_);
}

// Everything is reset before the hook runs, so a listener may call Play again and start from 0.
// Stopping an idle player still rewinds it but invokes nothing.
void CutscenePlayer::Stop() {
  bool was = playing_;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  fresh_ = false;
  if (was) stopped.Invoke();
}

void CutscenePlayer::Pause() {
  if (playing_) paused_ = true;
}

void CutscenePlayer::Resume() { paused_ = false; }

void CutscenePlayer::SetTime(double seconds) {
  time_ = std::max(0.0, seconds);
  // Cues exactly at the new time are skipped during playback. If the player is stopped, the next
  // Play makes them due again.
  fresh_ = false;
  Evaluate();
}

void CutscenePlayer::Evaluate() {
  double d = duration();
  double t = time_;
  // With a duration of 3 and a time of 7, looping shows the state at 1 and the other modes show 3.
  // The stored time is left alone for Advance to wrap.
  if (t > d) t = (wrapMode == CutsceneWrapMode::Loop && d > 0) ? std::fmod(t, d) : d;
  EvaluateAt(t);
}

GameObject* CutscenePlayer::Target(std::size_t track) {
  const CutsceneTimeline& tl = *timeline;
  // The cached objects belong to one timeline and one track count; a change in either empties the
  // cache before it is indexed.
  if (targetsFor_ != tl.handle() || targets_.size() != tl.tracks.size()) {
    targets_.assign(tl.tracks.size(), {});
    targetsFor_ = tl.handle();
  }
  if (GameObject* found = targets_[track].get()) return found;
  GameObject* found = ObjectPath::Find(world(), gameObject(), tl.tracks[track].target);
  if (!found) {
    Log::Warning("{}: cutscene '{}' track {} targets missing object '{}'", path(), tl.assetPath(), track,
                 tl.tracks[track].target);
    // A miss is not cached, so the path is searched again next time and an object created later is
    // found.
    return nullptr;
  }
  targets_[track] = found;
  return found;
}

void CutscenePlayer::EvaluateAt(double t) {
  if (!timeline) return;
  const CutsceneTimeline& tl = *timeline;
  for (std::size_t i = 0; i < tl.tracks.size(); ++i) {
    const TimelineTrack& track = tl.tracks[i];
    if (track.kind == TrackKind::Activation) {
      GameObject* target = Target(i);
      if (!target || target == &gameObject()) continue;  // never switch the player itself off
      // The end is exclusive, so clips [1, 3) and [3, 5) join without a gap or overlap at 3. A
      // track without clips keeps its target inactive.
      bool active = std::any_of(track.activations.begin(), track.activations.end(),
                                [t](const ActivationClip& c) { return t >= c.start && t < c.end; });
      if (target->activeSelf() != active) target->SetActive(active);
    } else if (track.kind == TrackKind::Transform && !track.keys.empty()) {
      GameObject* target = Target(i);
      if (!target) continue;
      const auto& keys = track.keys;
      auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                   [](double v, const TransformKey& k) { return v < k.time; });
      glm::vec3 position, rotation;
      // Before the first key or from the last key on there is no pair to blend, so the nearest key
      // is held.
      if (next == keys.begin() || next == keys.end()) {
        const TransformKey& k = next == keys.begin() ? keys.front() : keys.back();
        position = k.position;
        rotation = k.rotation;
      } else {
        const TransformKey& a = *(next - 1);
        const TransformKey& b = *next;
        // For keys at 2 and 4 and t = 3, u is 0.5.
        float u = b.time > a.time ? static_cast<float>((t - a.time) / (b.time - a.time)) : 1.f;
        position = a.position + (b.position - a.position) * u;
        // Angles blend per component, not along the shortest arc: halfway from 350 to 10 degrees
        // is 180.
        rotation = a.rotation + (b.rotation - a.rotation) * u;
      }
      target->transform().SetLocalPosition(position);
      target->transform().SetLocalRotation(Rotations::Euler(rotation));
    }
  }
}

void CutscenePlayer::FireCue(std::size_t track, const AnimatorCue& cue) {
  GameObject* target = Target(track);
  Animator* animator = target ? target->GetComponent<Animator>() : nullptr;
  if (!animator) {
    Log::Warning("{}: cutscene animator cue finds no Animator on '{}'", path(), timeline->tracks[track].target);
    return;
  }
  // A cue may carry both; the state is played before the trigger is set.
  if (!cue.state.empty()) animator->Play(cue.state);
  if (!cue.trigger.empty()) animator->SetTrigger(cue.trigger);
}

void CutscenePlayer::FireCue(std::size_t track, const MethodCue& cue) {
  GameObject* target = Target(track);
  if (!target) return;
  if (MethodCaller::Call(*target, cue.method, {cue.stringParameter, cue.floatParameter, cue.intParameter}, "cutscene") == 0)
    Log::Error("{}: cutscene call '{}' has no receiver on '{}'", path(), cue.method, target->path());
}

void CutscenePlayer::FireCues(double from, double to, bool includeFrom) {
  const CutsceneTimeline& tl = *timeline;
  struct Due {
    double time;
    std::size_t track;
    const AnimatorCue* animatorCue;
    const MethodCue* call;
  };
  // Due cues from all tracks are gathered before any fires, so that they run in time order across
  // tracks. The stable sort keeps track order, then list order, for equal times.
  std::vector<Due> due;
  auto inRange = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
  for (std::size_t i = 0; i < tl.tracks.size(); ++i) {
    const TimelineTrack& track = tl.tracks[i];
    if (track.kind == TrackKind::Animator)
      for (const auto& c : track.animatorCues)
        if (inRange(c.time)) due.push_back({c.time, i, &c, nullptr});
    if (track.kind == TrackKind::Method)
      for (const auto& c : track.calls)
        if (inRange(c.time)) due.push_back({c.time, i, nullptr, &c});
  }
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
  // Remembered before the first cue runs, so a swapped timeline is noticed before the next pointer
  // into the old one is used.
  ObjectHandle playing = tl.handle();
  for (const Due& d : due) {
    if (d.animatorCue) FireCue(d.track, *d.animatorCue);
    else FireCue(d.track, *d.call);
    // A cue may stop this player or swap its timeline.
    if (!playing_ || !timeline || timeline->handle() != playing) return;
  }
}

void CutscenePlayer::Advance(double seconds) {
  if (!playing_ || paused_ || !timeline) return;
  double d = duration();
  double from = time_;
  double to = time_ + std::max(0.0, seconds);
  bool includeFrom = fresh_;
  // Cleared before any cue runs, so a cue that restarts the player can set it anew.
  fresh_ = false;
  if (wrapMode == CutsceneWrapMode::Loop && d > 0) {
    if (from >= d) {
      // A time set past the end wraps first: the passes skipped over fire nothing.
      double wrapped = std::fmod(from, d);
      to -= from - wrapped;
      from = wrapped;
    }
    // Example with d = 2, from = 1.5 and to = 4.5: this fires the cues after 1.5 and before 2,
    // then those in [0, 2), and leaves to = 0.5 for the call below the loop. Landing exactly on d
    // leaves to = 0, which fires the cues at 0.
    for (int pass = 0; to >= d && pass < kMaxPassesPerFrame; ++pass) {
      // Cues at the very end belong to this pass, cues at 0 to the next one.
      if (from < d) FireCues(from, std::nextafter(d, 0.0), includeFrom);
      if (!playing_) return;
      from = 0;
      includeFrom = true;
      to -= d;
    }
    // Matters when the pass limit ended the loop with `to` still at or past d; the remaining whole
    // passes are dropped without cues.
    to = std::fmod(to, d);
    FireCues(from, to, includeFrom);
    if (!playing_) return;
    // Stored after the cues, so time() read inside a cue still gives the moment before this step.
    time_ = to;
    EvaluateAt(time_);
    return;
  }
  if (to < d) {
    FireCues(from, to, includeFrom);
    if (!playing_) return;
    time_ = to;
    EvaluateAt(time_);
    return;
  }
  FireCues(from, d, includeFrom);
  if (!playing_) return;
  // Applied before the wrap mode is handled, so objects come to rest in their final state even
  // though Stop rewinds the time.
  EvaluateAt(d);
  if (wrapMode == CutsceneWrapMode::Hold) {
    // The player goes on playing at d. Later frames start from d without including it, so the end
    // cues do not repeat.
    time_ = d;
    return;
  }
  Stop();
}

void CutscenePlayer::RegisterType() {
  Register<CutscenePlayer>()
      .Field("timeline", &CutscenePlayer::timeline)
      .Field("playOnEnable", &CutscenePlayer::playOnEnable)
      .Field("wrapMode", &CutscenePlayer::wrapMode)
      .Field("updateMode", &CutscenePlayer::updateMode)
      .Field("stopped", &CutscenePlayer::stopped)
      .Method("Play", &CutscenePlayer::Play)
      .Method("Stop", &CutscenePlayer::Stop)
      .Method("Pause", &CutscenePlayer::Pause)
      .Method("Resume", &CutscenePlayer::Resume);
}

}  // namespace engine
