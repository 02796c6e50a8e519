#pragma once
// Network B's listener. Register with VideoAds::AddListener; a listener removes itself when it is
// destroyed. Callbacks arrive between frames. Every Show ends in exactly one OnVideoAdsDidFinish:
// Finished or Skipped after OnVideoAdsDidStart, or Failed right after OnVideoAdsDidError.
#include "kits/adsdk/show_result.h"

#include <string>

namespace adsdk {

class VideoAdsListener {
 public:
  VideoAdsListener() = default;
  VideoAdsListener(const VideoAdsListener&) = delete;
  VideoAdsListener& operator=(const VideoAdsListener&) = delete;
  virtual ~VideoAdsListener();

  virtual void OnVideoAdsReady(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidError(const std::string& message) = 0;
  virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace adsdk
