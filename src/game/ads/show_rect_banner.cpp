#include "game/ads/show_rect_banner.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/ads/custom_admanager.h"

namespace vesk {

void ShowRectBanner::OnEnable() {
  if (CustomAdmanager* m = CustomAdmanager::Registered()) m->ShowRectBanner();
  else engine::Log::Warning("Dravlin: no CustomAdmanager is registered; rectangle not shown");
}

// Quietly nothing when the manager went first (its scene is being unloaded).
void ShowRectBanner::OnDisable() {
  if (CustomAdmanager* m = CustomAdmanager::Registered()) m->ShowSmartBanner();
}

void ShowRectBanner::RegisterType() { engine::Register<ShowRectBanner>(); }

}  // namespace vesk
