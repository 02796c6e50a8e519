/*
 * Collects request data through chained builder calls that fill one held request; Build copies it,
 * so later builder calls leave earlier requests unchanged.
 */
#include "kits/adsdk/ad_request.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace adsdk {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
  request_.testDevices_.push_back(std::move(deviceId));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  request_.keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  request_.extras_[std::move(key)] = std::move(value);
  return *this;
}

std::optional<std::string> AdRequest::Extra(std::string_view key) const {
  // The map's std::less<> lets it look up a string_view without building a string.
  if (auto it = extras_.find(key); it != extras_.end()) return it->second;
  return std::nullopt;
}

std::string AdRequest::ToString() const {
  std::string extras;
  // Extras come out in key order: b=2 added before a=1 still prints as a=1,b=2.
  for (const auto& [k, v] : extras_) extras += fmt::format("{}{}={}", extras.empty() ? "" : ",", k, v);
  return fmt::format("devices=[{}] keywords=[{}] extras={{{}}}", fmt::join(testDevices_, ","),
                     fmt::join(keywords_, ","), extras);
}

}  // namespace adsdk
