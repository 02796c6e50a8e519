/*
 * Steps through UTF-8 text one character at a time. Length, Truncate and PopBack all advance by
 * CharBytes, so they agree on where characters begin even in malformed text.
 */
#include "engine/ui/utf8.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }
}  // namespace

std::size_t Utf8::CharBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: 0xE2 yields 3, while a stray continuation byte such
  // as 0x80 yields 1.
  std::size_t n = lead < 0x80u ? 1 : (lead & 0xE0u) == 0xC0u ? 2 : (lead & 0xF0u) == 0xE0u ? 3 : (lead & 0xF8u) == 0xF0u ? 4 : 1;
  // A sequence cut off by the end of the text counts as a single byte. The result is at least 1,
  // so the loops below always advance.
  if (at + n > text.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  return n;
}

std::size_t Utf8::Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i)) ++count;
  return count;
}

void Utf8::Truncate(std::string& text, std::size_t characters) {
  std::size_t i = 0;
  // A limit beyond the text's length stops at its end and leaves it unchanged.
  for (std::size_t n = 0; i < text.size() && n < characters; ++n) i += CharBytes(text, i);
  text.resize(i);
}

bool Utf8::PopBack(std::string& text) {
  if (text.empty()) return false;
  // Walk from the front so malformed bytes are counted the same way as in Length.
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i)) last = i;
  text.resize(last);
  return true;
}

}  // namespace engine
