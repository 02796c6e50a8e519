#include "game/ads/rewarded_video_request.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/type_builder.h"
#include "game/ads/custom_admanager.h"

namespace vesk {

void RewardedVideoRequest::ShowRewardedVideo() {
  CustomAdmanager* m = CustomAdmanager::Registered();
  if (!m) {
    engine::Log::Warning("Dravlin: no CustomAdmanager is registered; rewarded video skipped");
    return;
  }
  // The reward may arrive after this component's scene is gone; then nobody is owed it.
  engine::Ref<RewardedVideoRequest> self(this);
  m->ShowAvailableRewardAds([self] {
    if (RewardedVideoRequest* request = self.get()) request->onRewardEarned.Invoke();
  });
}

void RewardedVideoRequest::RegisterType() {
  engine::Register<RewardedVideoRequest>()
      .Field("onRewardEarned", &RewardedVideoRequest::onRewardEarned)
      .Method("ShowRewardedVideo", &RewardedVideoRequest::ShowRewardedVideo);
}

}  // namespace vesk
