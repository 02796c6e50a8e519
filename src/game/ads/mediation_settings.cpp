/*
 * Turns YAML text into the static members of MediationSettings and AdLayerSettings. EnsureLoaded
 * and Load end in LoadText, which hands each section to ReadSection; that matches keys against a
 * table of member addresses, converts the values and queues one assignment for each. The queue
 * runs only after both sections have passed, so an error at any point leaves the members as they
 * were.
 */
#include "game/ads/mediation_settings.h"

#include "engine/core/log.h"
#include "game/ads/ad_layer_settings.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <variant>
#include <vector>

namespace vesk {
namespace {

using M = MediationSettings;
using Slot = std::variant<std::string*, bool*, adsdk::AdPosition*, adsdk::AdSize*, double*>;

// Ties a key to the address of the static member it fills. The pointer type held in the slot also
// selects how ReadSection converts the value.
struct Entry {
  const char* key;
  Slot slot;
};

// The file's keys are the members' own names, so a person editing it sees what the code reads.
const std::vector<Entry>& MediationEntries() {
  // A new setting needs a row here, or its key is refused as unknown; its type must be one that
  // Slot can hold.
  static const std::vector<Entry> entries = {
      {"testDeviceIDForNetworkA", &M::testDeviceIDForNetworkA},
      {"applicationId", &M::applicationId},
      {"smartBannerAdUnitId", &M::smartBannerAdUnitId},
      {"MediumRectAdUnitId", &M::MediumRectAdUnitId},
      {"rewardedAdUnitId", &M::rewardedAdUnitId},
      {"smartBannerAdUnitId1", &M::smartBannerAdUnitId1},
      {"smartBannerAdUnitId2", &M::smartBannerAdUnitId2},
      {"smartBannerAdUnitId3", &M::smartBannerAdUnitId3},
      {"MediumRectAdUnitId1", &M::MediumRectAdUnitId1},
      {"MediumRectAdUnitId2", &M::MediumRectAdUnitId2},
      {"MediumRectAdUnitId3", &M::MediumRectAdUnitId3},
      {"rewardedAdUnitId1", &M::rewardedAdUnitId1},
      {"rewardedAdUnitId2", &M::rewardedAdUnitId2},
      {"rewardedAdUnitId3", &M::rewardedAdUnitId3},
      {"videoInterstial", &M::videoInterstial},
      {"cpInterstial", &M::cpInterstial},
      {"Interstial_ad1", &M::Interstial_ad1},
      {"Interstial_ad2", &M::Interstial_ad2},
      {"Interstial_ad3", &M::Interstial_ad3},
      {"adaptiveBannerAdPosition", &M::adaptiveBannerAdPosition},
      {"bannerPosition", &M::bannerPosition},
      {"bannerSize", &M::bannerSize},
      {"NetworkBAdsID", &M::NetworkBAdsID},
      {"testMode", &M::testMode},
      {"rewardedPlacementId", &M::rewardedPlacementId},
      {"interstitialPlacementId", &M::interstitialPlacementId},
      {"bannerPlacementId", &M::bannerPlacementId},
      {"NetworkCAppId", &M::NetworkCAppId},
      {"userConsent", &M::userConsent},
  };
  return entries;
}

// These rows point into another class, so loading the mediation file also changes AdLayerSettings.
const std::vector<Entry>& LayerEntries() {
  static const std::vector<Entry> entries = {
      {"adTestNextScene", &AdLayerSettings::adTestNextScene},
      {"adTestPreviousScene", &AdLayerSettings::adTestPreviousScene},
      {"interstitialQuietSeconds", &AdLayerSettings::interstitialQuietSeconds},
      {"crossPromotionLink", &AdLayerSettings::crossPromotionLink},
  };
  return entries;
}

struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Names are tried first and are case-sensitive, then whole numbers: "Top" and "6" are accepted,
// "top" and "7" are refused. The cast relies on the enum's values covering 0 to 6.
adsdk::AdPosition ReadPosition(const YAML::Node& node, const std::string& where) {
  static const std::pair<const char*, adsdk::AdPosition> names[] = {
      {"Top", adsdk::AdPosition::Top},           {"Bottom", adsdk::AdPosition::Bottom},
      {"TopLeft", adsdk::AdPosition::TopLeft},   {"TopRight", adsdk::AdPosition::TopRight},
      {"BottomLeft", adsdk::AdPosition::BottomLeft}, {"BottomRight", adsdk::AdPosition::BottomRight},
      {"Center", adsdk::AdPosition::Center}};
  const auto text = node.as<std::string>();
  for (const auto& [name, value] : names)
    if (text == name) return value;
  int number = -1;
  // decode returns false on text that is not a number instead of throwing, so a misspelt name
  // reaches the error below that lists the choices.
  if (YAML::convert<int>::decode(node, number) && number >= 0 && number <= 6)
    return static_cast<adsdk::AdPosition>(number);
  throw ConfigError(fmt::format("{} is '{}'; expected Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, "
                                "Center or 0 to 6",
                                where, text));
}

// Sizes are accepted by exact name only; unlike positions, they have no numeric form.
adsdk::AdSize ReadSize(const YAML::Node& node, const std::string& where) {
  const auto text = node.as<std::string>();
  if (text == "SmartBanner") return adsdk::AdSize::SmartBanner();
  if (text == "Banner") return adsdk::AdSize::Banner();
  if (text == "MediumRectangle") return adsdk::AdSize::MediumRectangle();
  if (text == "Leaderboard") return adsdk::AdSize::Leaderboard();
  throw ConfigError(fmt::format("{} is '{}'; expected SmartBanner, Banner, MediumRectangle or Leaderboard", where, text));
}

// Reads every key of `section` into staged writes; throws on an unknown key or a bad value.
void ReadSection(const YAML::Node& section, const std::string& name, const std::vector<Entry>& entries,
                 std::vector<std::function<void()>>& writes) {
  // An absent or empty section is valid and queues nothing, so on a later load its members keep
  // their current values and do not go back to the defaults.
  if (!section || section.IsNull()) return;
  if (!section.IsMap()) throw ConfigError(name + " must be a map");
  for (const auto& kv : section) {
    const auto key = kv.first.as<std::string>();
    const std::string where = name + "." + key;
    const Entry* entry = nullptr;
    for (const auto& e : entries)
      if (key == e.key) entry = &e;
    if (!entry) throw ConfigError("unknown key " + where);
    const YAML::Node value = kv.second;
    // A key with nothing after the colon is null, not a scalar, and is refused too; an empty
    // identifier has to be written as a quoted empty string.
    if (!value.IsScalar()) throw ConfigError(where + " must be a single value");
    try {
      // The value is converted here and captured by copy, so a bad one throws while the members
      // are still untouched; the queued function only assigns.
      std::visit(
          [&](auto* slot) {
            using T = std::remove_pointer_t<decltype(slot)>;
            if constexpr (std::is_same_v<T, std::string>) {
              writes.push_back([slot, v = value.as<std::string>()] { *slot = v; });
            } else if constexpr (std::is_same_v<T, bool>) {
              writes.push_back([slot, v = value.as<bool>()] { *slot = v; });
            } else if constexpr (std::is_same_v<T, double>) {
              const double v = value.as<double>();
              // YAML can spell infinity and NaN as numbers, and NaN would pass the v < 0 test,
              // hence the separate finite check.
              if (!std::isfinite(v) || v < 0) throw ConfigError(where + " must be a non-negative number");
              writes.push_back([slot, v] { *slot = v; });
            } else if constexpr (std::is_same_v<T, adsdk::AdPosition>) {
              writes.push_back([slot, v = ReadPosition(value, where)] { *slot = v; });
            } else {
              // Only AdSize is left for this branch; another type added to Slot needs a branch of
              // its own above.
              writes.push_back([slot, v = ReadSize(value, where)] { *slot = v; });
            }
          },
          entry->slot);
    } catch (const YAML::Exception& e) {
      // The parser's message does not name the setting, so the section and key are added here. A
      // ConfigError thrown inside the visit is not a YAML::Exception and passes through unchanged.
      throw ConfigError(fmt::format("{} has a value of the wrong kind ({})", where, e.msg));
    }
  }
}

}  // namespace

void MediationSettings::EnsureLoaded() {
  // Load and LoadText set this flag as well, even when they fail. An explicit load made first is
  // therefore not overwritten by the shipped file, and a file that failed is not tried again on
  // every use.
  if (loaded_) return;
  loaded_ = true;
  (void)Load(DefaultFile());
}

bool MediationSettings::Load(const std::filesystem::path& file) {
  loaded_ = true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("Dravlin: {}: cannot be read; ad settings unchanged", file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // The path goes along as the source name, so the logged error begins with the file it concerns.
  if (!LoadText(text.str(), error, file.string())) {
    engine::Log::Error("Dravlin: {}; ad settings unchanged", error);
    return false;
  }
  return true;
}

bool MediationSettings::LoadText(std::string_view text, std::string& error, std::string_view source) {
  loaded_ = true;
  std::vector<std::function<void()>> writes;
  try {
    const YAML::Node root = YAML::Load(std::string(text));
    // An empty document parses to null and counts as success with nothing changed.
    if (root && !root.IsNull()) {
      if (!root.IsMap()) throw ConfigError("the top level must be a map");
      for (const auto& kv : root) {
        const auto key = kv.first.as<std::string>();
        // The lookups below ask for two names only, so without this check a misspelt section would
        // be skipped in silence.
        if (key != "mediation" && key != "ad_layer") throw ConfigError("unknown key " + key);
      }
      ReadSection(root["mediation"], "mediation", MediationEntries(), writes);
      ReadSection(root["ad_layer"], "ad_layer", LayerEntries(), writes);
    }
  } catch (const ConfigError& e) {
    error = fmt::format("{}: {}", source, e.what());
    return false;
  } catch (const YAML::Exception& e) {
    error = fmt::format("{}: {}", source, e.what());
    return false;
  }
  // Reached only when everything is valid: if the fourth key of a file is bad, the three
  // assignments already queued are dropped with the vector.
  for (auto& write : writes) write();
  return true;
}

std::filesystem::path MediationSettings::DefaultFile() {
  return std::filesystem::path(VESK_SOURCE_DIR) / "assets" / "config" / "mediation.yaml";
}

}  // namespace vesk
