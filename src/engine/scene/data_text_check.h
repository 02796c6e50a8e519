#pragma once
// Checks on the raw text of a data file that the YAML reader reports badly or not at all: bytes
// that are not text, and a flow list or map that is never closed (which the reader reports as
// some later, unrelated fault).
#include "engine/scene/load_error.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataTextCheck {
 public:
  DataTextCheck() = delete;

  // The first NUL byte or invalid UTF-8 sequence (overlong, surrogate, above U+10FFFF, cut
  // short), with its line and column (in bytes, 1-based); nullopt for clean text.
  [[nodiscard]] static std::optional<LoadError> NotText(std::string_view text, const std::string& file);

  // The first `[` or `{` that opens a flow collection and is never closed (or closed by the
  // other bracket), found by a light scan that skips comments and quoted texts. Only used to
  // explain a parse that already failed, so a rare wrong guess costs a vaguer message, not a
  // refused file.
  [[nodiscard]] static std::optional<LoadError> UnclosedFlow(std::string_view text, const std::string& file);
};

}  // namespace engine
