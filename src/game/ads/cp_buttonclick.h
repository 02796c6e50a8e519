#pragma once
// A cross-promotion button: opens URL_Link (or, when it is empty, the configured
// AdLayerSettings::crossPromotionLink). Only https links are opened; anything else is logged.
#include "engine/core/behaviour.h"

#include <string>

namespace vesk {

class CpButtonclick : public engine::Behaviour {
  VESK_TYPE(CpButtonclick, engine::Behaviour)

  static void RegisterType();

  void OnBtnClick();
  // The link a click opens: URL_Link, else the configured one. [https only]
  [[nodiscard]] std::string Link() const;

  std::string URL_Link;
};

}  // namespace vesk
