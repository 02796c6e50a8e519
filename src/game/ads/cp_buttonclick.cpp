#include "game/ads/cp_buttonclick.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/ads/ad_layer_settings.h"
#include "game/ads/mediation_settings.h"

namespace vesk {

std::string CpButtonclick::Link() const {
  MediationSettings::EnsureLoaded();
  return URL_Link.empty() ? AdLayerSettings::crossPromotionLink : URL_Link;
}

void CpButtonclick::OnBtnClick() {
  const std::string link = Link();
  // A store page is https; a plain-http or app-scheme link is a content mistake, not a page.
  if (link.rfind("https://", 0) != 0 || link.size() == 8) {
    engine::Log::Warning("Dravlin: cross-promotion link '{}' is not an https link; not opened", link);
    return;
  }
  (void)engine::Application::OpenURL(link);
}

void CpButtonclick::RegisterType() {
  engine::Register<CpButtonclick>().Field("URL_Link", &CpButtonclick::URL_Link).Method("OnBtnClick", &CpButtonclick::OnBtnClick);
}

}  // namespace vesk
