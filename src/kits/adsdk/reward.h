#pragma once
// What a rewarded ad grants, as the network reports it.
#include <string>

namespace adsdk {

struct Reward {
  double amount = 0;
  std::string type;
};

}  // namespace adsdk
