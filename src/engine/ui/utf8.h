#pragma once
// Counting and cutting UTF-8 text by characters (code points). A malformed byte counts as one
// character, so nothing is ever cut inside a well-formed sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  Utf8() = delete;

  [[nodiscard]] static std::size_t Length(std::string_view text);
  // Keeps the first `characters` characters.
  static void Truncate(std::string& text, std::size_t characters);
  // Removes the last character; false when empty.
  static bool PopBack(std::string& text);
  // Bytes of the character starting at text[at] (1 for a malformed byte). [Limit: at < size]
  [[nodiscard]] static std::size_t CharBytes(std::string_view text, std::size_t at);
};

}  // namespace engine
