#pragma once
// Opens a web page given by the caller's binding (the engine refuses anything but http/https).
#include "engine/core/behaviour.h"

#include <string>

namespace vesk {

class OpenURL : public engine::Behaviour {
  VESK_TYPE(OpenURL, engine::Behaviour)
  static void RegisterType();

  void LoadURL(const std::string& url);
};

}  // namespace vesk
