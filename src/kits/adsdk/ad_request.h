#pragma once
// A network A ad request: test devices, keywords and extras (key/value), built with
// AdRequest::Builder. Immutable once built; every load takes its own copy.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adsdk {

class AdRequest {
 public:
  class Builder;

  [[nodiscard]] const std::vector<std::string>& testDevices() const { return testDevices_; }
  [[nodiscard]] const std::vector<std::string>& keywords() const { return keywords_; }
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& extras() const { return extras_; }
  [[nodiscard]] std::optional<std::string> Extra(std::string_view key) const;
  // "devices=[SIMULATOR,] keywords=[game] extras={npa=1}" for log lines.
  [[nodiscard]] std::string ToString() const;

 private:
  std::vector<std::string> testDevices_;
  std::vector<std::string> keywords_;
  std::map<std::string, std::string, std::less<>> extras_;
};

class AdRequest::Builder {
 public:
  // Empty ids are kept: the network accepts and ignores them.
  Builder& AddTestDevice(std::string deviceId);
  Builder& AddKeyword(std::string keyword);
  // A later value for the same key replaces the earlier one.
  Builder& AddExtra(std::string key, std::string value);
  [[nodiscard]] AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace adsdk
