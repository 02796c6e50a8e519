/*
 * Scans the raw bytes of a data file and gives back one problem as a LoadError with its line and
 * column, or nullopt. NotText steps through the text one UTF-8 sequence at a time, with Utf8Length
 * judging each. UnclosedFlow keeps a stack of open brackets and uses the last character that was
 * not a space to tell syntax from plain text. Nothing is kept between calls.
 */
#include "engine/scene/data_text_check.h"

#include <fmt/format.h>

#include <vector>

namespace engine {
namespace {

// Length of the UTF-8 sequence at `s[i]`, or 0 when it is not valid.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  // char may be signed, in which case bytes from 0x80 up would compare as negative; the cast keeps
  // the range tests below right.
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // allowed range of the second byte
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    if (c == 0xe0) lo = 0xa0;  // overlong
    if (c == 0xed) hi = 0x9f;  // surrogates
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    if (c == 0xf0) lo = 0x90;  // overlong
    if (c == 0xf4) hi = 0x8f;  // above U+10FFFF
  } else {
    return 0;
  }
  // Must come before any later byte is read: e2 82 at the end of the text needs n = 3 with two
  // bytes left, so it is cut short.
  if (i + n > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
  return n;
}

}  // namespace

std::optional<LoadError> DataTextCheck::NotText(std::string_view text, const std::string& file) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const int column = static_cast<int>(i - lineStart) + 1;
    if (c == '\0') return LoadError{file, line, column, "a NUL byte: this is not a text file"};
    if (c == '\n') {
      ++line;
      lineStart = ++i;
      continue;
    }
    const std::size_t n = Utf8Length(text, i);
    if (n == 0)
      return LoadError{file, line, column,
                       fmt::format("invalid UTF-8 (byte 0x{:02x}); data files must be UTF-8 text",
                                   static_cast<unsigned char>(c))};
    i += n;
  }
  return std::nullopt;
}

std::optional<LoadError> DataTextCheck::UnclosedFlow(std::string_view text, const std::string& file) {
  struct Open {
    char bracket;
    int line, column;
  };
  std::vector<Open> open;
  int line = 1;
  std::size_t lineStart = 0;
  char before = '\n';  // the last character that was not a space on this line, '\n' for none
  auto unclosed = [&](const Open& o) {
    return LoadError{file, o.line, o.column,
                     fmt::format("the '{}' opened here is never closed", o.bracket)};
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const int column = static_cast<int>(i - lineStart) + 1;
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
      // Inside an open bracket the last character is kept across lines, so a quote on the line
      // after `[a,` still starts a value.
      if (open.empty()) before = '\n';
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') continue;
    // Where a value can start: a bracket or quote there is syntax, elsewhere part of a plain text.
    const bool valueStart = open.empty() ? (before == '\n' || before == ':' || before == '-' || before == '?')
                                         : (before == '[' || before == '{' || before == ',' || before == ':' ||
                                            before == '\n' || before == '?');
    if (c == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t' || text[i - 1] == '\n')) {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
      continue;
    }
    if ((c == '"' || c == '\'') && valueStart) {
      for (++i; i < text.size(); ++i) {
        if (text[i] == '\n') {
          ++line;
          lineStart = i + 1;
        } else if (c == '"' && text[i] == '\\') {
          ++i;
        } else if (text[i] == c) {
          // A doubled quote inside single quotes stands for one quote: 'it''s' is a single text.
          if (c == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
            ++i;
            continue;
          }
          break;
        }
      }
      before = 'x';
      continue;
    }
    // In `name: a[0]` the last character before `[` is `a`, so nothing is pushed, and the `]`
    // finds an empty stack and is ignored.
    if ((c == '[' || c == '{') && valueStart) {
      open.push_back({c, line, column});
    } else if ((c == ']' || c == '}') && !open.empty()) {
      // For `[a}` the two sides are false and true, so the error points at the `[`.
      if ((c == ']') != (open.back().bracket == '[')) return unclosed(open.back());
      open.pop_back();
    }
    before = c;
  }
  // The outermost bracket is reported: `{a: [1` names the `{`.
  if (!open.empty()) return unclosed(open.front());
  return std::nullopt;
}

}  // namespace engine
