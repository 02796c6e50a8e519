/*
 * Turns YAML text into an AdsConfig, strictly: an unknown key or a value that fails its range
 * check rejects the whole text. The readers report trouble by throwing, and FromText turns that
 * into one error line led by the source name and returns no config, so a half-read one never
 * reaches the caller. Settings are layered: built-in defaults, then a network's formats, then the
 * unit or placement, where each layer changes only the keys it gives. FromFile reads the file and
 * goes through the same path.
 */
#include "kits/adsdk/ads_config.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace adsdk {
namespace {

// Thrown inside the parser only; FromText turns it into the error line.
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Absent and empty sections are allowed; anything else must be a map.
bool IsSection(const YAML::Node& node, const std::string& where) {
  if (!node || node.IsNull()) return false;
  if (!node.IsMap()) throw ConfigError(where + " must be a map");
  return true;
}

// Rejects NaN and infinity as well as negatives, since YAML can spell them as .nan and .inf. Zero
// passes unless the caller forbids it, as retry_after does.
double ReadSeconds(const YAML::Node& node, const std::string& where, bool allowZero = true) {
  const double v = node.as<double>();
  if (!std::isfinite(v) || v < 0 || (!allowZero && v == 0))
    throw ConfigError(fmt::format("{} must be a {} number of seconds", where, allowZero ? "non-negative" : "positive"));
  return v;
}

Latency ReadLatency(const YAML::Node& node, const std::string& where) {
  if (node.IsSequence()) {
    if (node.size() != 2) throw ConfigError(where + " must be a number or [min, max]");
    Latency l{ReadSeconds(node[0], where), ReadSeconds(node[1], where)};
    if (l.min > l.max) throw ConfigError(where + " has min above max");
    return l;
  }
  // A plain number becomes an equal pair, so 1.5 gives min 1.5 and max 1.5, which DrawLatency
  // returns without drawing.
  const double v = ReadSeconds(node, where);
  return {v, v};
}

// Overwrites only the keys present in the node, so out must already hold the values to inherit.
void ReadFormat(const YAML::Node& node, const std::string& where, FormatSettings& out) {
  if (!IsSection(node, where)) return;
  for (const auto& kv : node) {
    const auto key = kv.first.as<std::string>();
    const std::string at = where + "." + key;
    if (key == "fill_rate") {
      out.fillRate = kv.second.as<double>();
      // Written as a negated range test so that NaN, which fails both comparisons, is rejected
      // too.
      if (!(out.fillRate >= 0 && out.fillRate <= 1)) throw ConfigError(at + " must be in [0, 1]");
    } else if (key == "load_latency") {
      out.loadLatency = ReadLatency(kv.second, at);
    } else if (key == "watch_time") {
      out.watchTime = ReadSeconds(kv.second, at);
    } else if (key == "auto_close_after") {
      out.autoCloseAfter = ReadSeconds(kv.second, at);
    } else if (key == "reward_amount") {
      out.rewardAmount = kv.second.as<double>();
    } else if (key == "reward_type") {
      out.rewardType = kv.second.as<std::string>();
    } else if (key != "format") {
      // Bodies of units and placements carry a format key that their callers read, so that one is
      // passed over.
      throw ConfigError("unknown key " + at);
    }
  }
}

AdFormat ReadFormatName(const YAML::Node& node, const std::string& where) {
  const auto name = node.as<std::string>();
  // Compares with ToString's names, so the match is case-sensitive and a new format has to be
  // added to this list.
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    if (name == ToString(f)) return f;
  throw ConfigError(fmt::format("{} is '{}'; expected banner, interstitial or rewarded", where, name));
}

// Returns a reference to one of the arguments, so ReadFormats edits the network's settings in
// place, while ReadNetworkA copies the result for a unit.
FormatSettings& FormatSlot(AdFormat f, FormatSettings& banner, FormatSettings& inter, FormatSettings& rewarded) {
  return f == AdFormat::Banner ? banner : f == AdFormat::Interstitial ? inter : rewarded;
}

void ReadFormats(const YAML::Node& node, const std::string& where, FormatSettings& banner, FormatSettings& inter,
                 FormatSettings& rewarded) {
  if (!IsSection(node, where)) return;
  for (const auto& kv : node) {
    const std::string at = where + "." + kv.first.as<std::string>();
    ReadFormat(kv.second, at, FormatSlot(ReadFormatName(kv.first, at), banner, inter, rewarded));
  }
}

void ReadNetworkA(const YAML::Node& node, NetworkASettings& a) {
  if (!IsSection(node, "network_a")) return;
  // Units start from their format's settings, so the formats are read first.
  ReadFormats(node["formats"], "network_a.formats", a.banner, a.interstitial, a.rewarded);
  for (const auto& kv : node) {
    const auto key = kv.first.as<std::string>();
    if (key == "init_latency") {
      a.initLatency = ReadSeconds(kv.second, "network_a.init_latency");
    } else if (key == "units") {
      if (!IsSection(kv.second, "network_a.units")) continue;
      for (const auto& unit : kv.second) {
        const auto id = unit.first.as<std::string>();
        const std::string at = "network_a.units." + id;
        const YAML::Node body = unit.second;
        if (!body.IsMap() || !body["format"]) throw ConfigError(at + " needs a format");
        // A copy, so the unit's own keys do not leak into the format's settings or other units.
        // With interstitial watch_time 5 and a unit that gives only fill_rate 0.5, the unit keeps
        // 5.
        FormatSettings s = FormatSlot(ReadFormatName(body["format"], at + ".format"), a.banner, a.interstitial,
                                      a.rewarded);
        ReadFormat(body, at, s);
        a.units[id] = s;
      }
    } else if (key != "formats") {
      throw ConfigError("unknown key network_a." + key);
    }
  }
}

void ReadNetworkB(const YAML::Node& node, NetworkBSettings& b) {
  if (!IsSection(node, "network_b")) return;
  // Placements start from their format's settings, so the formats are read first.
  ReadFormats(node["formats"], "network_b.formats", b.banner, b.interstitial, b.rewarded);
  for (const auto& kv : node) {
    const auto key = kv.first.as<std::string>();
    if (key == "init_latency") {
      b.initLatency = ReadSeconds(kv.second, "network_b.init_latency");
    } else if (key == "retry_after") {
      b.retryAfter = ReadSeconds(kv.second, "network_b.retry_after", false);
    } else if (key == "default_placement") {
      b.defaultPlacement = kv.second.as<std::string>();
    } else if (key == "placements") {
      if (!IsSection(kv.second, "network_b.placements")) continue;
      for (const auto& p : kv.second) {
        const auto name = p.first.as<std::string>();
        const std::string at = "network_b.placements." + name;
        PlacementSettings ps;
        const YAML::Node body = p.second;
        // Either form is accepted: the format as a bare name, or a map with a format key and
        // overrides.
        const YAML::Node formatNode = body.IsScalar() ? body : body.IsMap() ? body["format"] : YAML::Node();
        if (!formatNode) throw ConfigError(at + " needs a format");
        ps.format = ReadFormatName(formatNode, at);
        ps.settings = b.For(ps.format);
        // A bare name has nothing to override and keeps the format's settings as they are.
        if (body.IsMap()) ReadFormat(body, at, ps.settings);
        b.placements[name] = ps;
      }
    } else if (key != "formats") {
      throw ConfigError("unknown key network_b." + key);
    }
  }
  // Checked after the loop because default_placement may stand before placements in the file. An
  // empty name skips the check.
  if (!b.defaultPlacement.empty() && !b.placements.contains(b.defaultPlacement))
    throw ConfigError("network_b.default_placement '" + b.defaultPlacement + "' is not among the placements");
}

}  // namespace

const FormatSettings& NetworkASettings::For(AdFormat format, std::string_view unitId) const {
  // A configured unit wins whatever format is asked for; the format decides only for ids not in
  // units.
  if (auto it = units.find(unitId); it != units.end()) return it->second;
  return format == AdFormat::Banner ? banner : format == AdFormat::Interstitial ? interstitial : rewarded;
}

const FormatSettings& NetworkBSettings::For(AdFormat format) const {
  return format == AdFormat::Banner ? banner : format == AdFormat::Interstitial ? interstitial : rewarded;
}

std::optional<AdsConfig> AdsConfig::FromText(std::string_view text, std::string& error, std::string_view source) {
  try {
    const YAML::Node root = YAML::Load(std::string(text));
    AdsConfig config;
    // Empty text parses to a null root and yields the defaults, not an error.
    if (root.IsNull()) return config;
    if (!root.IsMap()) throw ConfigError("the top level must be a map");
    for (const auto& kv : root) {
      const auto key = kv.first.as<std::string>();
      if (key == "seed") {
        config.seed = kv.second.as<std::uint64_t>();
      } else if (key == "network_a") {
        ReadNetworkA(kv.second, config.networkA);
      } else if (key == "network_b") {
        ReadNetworkB(kv.second, config.networkB);
      } else {
        throw ConfigError("unknown key " + key);
      }
    }
    return config;
  } catch (const ConfigError& e) {
    error = fmt::format("{}: {}", source, e.what());
  } catch (const YAML::Exception& e) {
    // Covers both malformed YAML and as<> conversions that fail, such as text where a number
    // belongs.
    error = fmt::format("{}: {}", source, e.what());
  }
  return std::nullopt;
}

std::optional<AdsConfig> AdsConfig::FromFile(const std::filesystem::path& file, std::string& error) {
  // Binary mode hands the parser the bytes unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromText(text.str(), error, file.string());
}

std::filesystem::path AdsConfig::DefaultFile() {
  // VESK_SOURCE_DIR is fixed when the program is compiled.
  return std::filesystem::path(VESK_SOURCE_DIR) / "assets" / "config" / "ads.yaml";
}

}  // namespace adsdk
