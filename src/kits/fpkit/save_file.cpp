/*
 * Turns save entries into versioned JSON text and back, and moves that text to and from disk.
 * Parse checks the document's frame and hands each list element to ReadEntry, stopping at the
 * first failure. The caller's output is assigned after the checks pass, so a refused text leaves
 * it as it was. Failures come back as a SaveResult with a reason, and nothing here logs them.
 */
#include "kits/fpkit/save_file.h"

#include "engine/core/durable_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace fpkit {

namespace {

using Json = nlohmann::json;

SaveResult ReadEntry(const Json& j, std::size_t index, SaveEntry& out) {
  const std::string where = "object " + std::to_string(index);
  if (!j.is_object()) return SaveResult::Failure(where + " is not an object");
  // The arguments are evaluated before the call, so each one tests contains() itself: indexing a
  // const JSON object with a missing key is not allowed.
  const auto need = [&](const char* field, bool ok) -> SaveResult {
    if (!j.contains(field)) return SaveResult::Failure(where + " has no '" + field + "'");
    if (!ok) return SaveResult::Failure(where + " has a '" + field + "' of the wrong type");
    return SaveResult::Success();
  };
  if (auto r = need("key", j.contains("key") && j["key"].is_string()); !r) return r;
  if (auto r = need("name", j.contains("name") && j["name"].is_string()); !r) return r;
  if (auto r = need("int", j.contains("int") && j["int"].is_number_integer()); !r) return r;
  if (auto r = need("float", j.contains("float") && j["float"].is_number()); !r) return r;
  if (auto r = need("bool", j.contains("bool") && j["bool"].is_boolean()); !r) return r;
  // Read as 64 bits first, so that 3000000000 is seen as too large and refused instead of being
  // narrowed to some other int.
  const auto i = j["int"].get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return SaveResult::Failure(where + " has an 'int' out of range");
  const double f = j["float"].get<double>();
  // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so it must be refused
  // before the cast.
  if (!std::isfinite(f) || std::fabs(f) > std::numeric_limits<float>::max())
    return SaveResult::Failure(where + " has a 'float' out of range");
  out.key = j["key"].get<std::string>();
  out.record = {j["name"].get<std::string>(), static_cast<int>(i), static_cast<float>(f), j["bool"].get<bool>()};
  return SaveResult::Success();
}

}  // namespace

std::string SaveFile::Serialize(const std::vector<SaveEntry>& entries) {
  Json objects = Json::array();
  for (const SaveEntry& e : entries) {
    // The float is widened to double and written with enough digits to return unchanged: 0.1f is
    // stored as 0.10000000149011612 and casts back to 0.1f.
    objects.push_back({{"key", e.key},
                       {"name", e.record.name},
                       {"int", e.record.intValue},
                       {"float", e.record.floatValue},
                       {"bool", e.record.boolValue}});
  }
  return Json{{"version", kVersion}, {"objects", objects}}.dump(2) + "\n";
}

SaveResult SaveFile::Parse(std::string_view text, std::vector<SaveEntry>& out) {
  // With exceptions off, malformed text yields a discarded value, which the next line tests.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return SaveResult::Failure("not valid JSON");
  if (!doc.is_object()) return SaveResult::Failure("the top level is not an object");
  if (!doc.contains("version") || !doc["version"].is_number_integer())
    return SaveResult::Failure("no version number");
  if (doc["version"].get<std::int64_t>() != kVersion)
    return SaveResult::Failure("version " + doc["version"].dump() + " is not " + std::to_string(kVersion));
  if (!doc.contains("objects") || !doc["objects"].is_array()) return SaveResult::Failure("no list of objects");
  std::vector<SaveEntry> entries;
  std::set<std::string> keys;
  const Json& objects = doc["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SaveEntry e;
    if (auto r = ReadEntry(objects[i], i, e); !r) return r;
    // Two records under one key would leave it open which one to restore, so the whole file is
    // refused.
    if (!keys.insert(e.key).second) return SaveResult::Failure("key '" + e.key + "' appears twice");
    entries.push_back(std::move(e));
  }
  out = std::move(entries);
  return SaveResult::Success();
}

SaveResult SaveFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents) {
  // A bare name such as "save.json" has an empty parent path, which cannot be created as a
  // directory; "." stands in for it.
  const std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return SaveResult::Failure("cannot create " + dir.string() + ": " + ec.message());
  std::string error;
  if (!engine::DurableFile::WriteAtomically(file, contents, error)) return SaveResult::Failure(error);
  return SaveResult::Success();
}

SaveResult SaveFile::Read(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return SaveResult::Failure("cannot open " + file.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file is no read error: it gives empty text, which Parse then refuses as invalid JSON.
  if (in.bad()) return SaveResult::Failure("cannot read " + file.string());
  out = buffer.str();
  return SaveResult::Success();
}

}  // namespace fpkit
