#pragma once
// The binding point between a watch-video control and what the video grants: the control calls
// ShowRewardedVideo, which runs the ad manager's rewarded chain for one video; onRewardEarned
// runs once if that video is watched to its reward (network A's reward event, or network B's
// finished show), and not at all if it is closed early or none is ready. Bind the reward (a
// revive, an unlock) to onRewardEarned instead of to the control.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class RewardedVideoRequest : public engine::Behaviour {
  VESK_TYPE(RewardedVideoRequest, engine::Behaviour)

  static void RegisterType();

  void ShowRewardedVideo();

  engine::Hook<> onRewardEarned;
};

}  // namespace vesk
