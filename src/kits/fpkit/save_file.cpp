#include "kits/fpkit/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace fpkit {

namespace {

using Json = nlohmann::json;

std::string Errno(std::string_view what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Writes all of `data`, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

SaveResult ReadEntry(const Json& j, std::size_t index, SaveEntry& out) {
  const std::string where = "object " + std::to_string(index);
  if (!j.is_object()) return SaveResult::Failure(where + " is not an object");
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
  const auto i = j["int"].get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return SaveResult::Failure(where + " has an 'int' out of range");
  const double f = j["float"].get<double>();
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
    objects.push_back({{"key", e.key},
                       {"name", e.record.name},
                       {"int", e.record.intValue},
                       {"float", e.record.floatValue},
                       {"bool", e.record.boolValue}});
  }
  return Json{{"version", kVersion}, {"objects", objects}}.dump(2) + "\n";
}

SaveResult SaveFile::Parse(std::string_view text, std::vector<SaveEntry>& out) {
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
    if (!keys.insert(e.key).second) return SaveResult::Failure("key '" + e.key + "' appears twice");
    entries.push_back(std::move(e));
  }
  out = std::move(entries);
  return SaveResult::Success();
}

SaveResult SaveFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return SaveResult::Failure("cannot create " + dir.string() + ": " + ec.message());

  std::filesystem::path tmp = file;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SaveResult::Failure(Errno("cannot create", tmp));
  const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  const std::string writeError = written ? std::string() : Errno("cannot write", tmp);
  if (::close(fd) != 0 && written) {
    ::unlink(tmp.c_str());
    return SaveResult::Failure(Errno("cannot close", tmp));
  }
  if (!written) {
    ::unlink(tmp.c_str());
    return SaveResult::Failure(writeError);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const std::string why = Errno("cannot rename to", file);
    ::unlink(tmp.c_str());
    return SaveResult::Failure(why);
  }
  // The rename itself is only durable once the directory is synced.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return SaveResult::Success();
}

SaveResult SaveFile::Read(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return SaveResult::Failure("cannot open " + file.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return SaveResult::Failure("cannot read " + file.string());
  out = buffer.str();
  return SaveResult::Success();
}

}  // namespace fpkit
