#pragma once
// The outcome of saving or loading a game: success, or why not (already logged).
#include <string>

namespace fpkit {

struct [[nodiscard]] SaveResult {
  bool ok = false;
  std::string error;  // empty on success

  explicit operator bool() const { return ok; }
  static SaveResult Success() { return {true, {}}; }
  static SaveResult Failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace fpkit
