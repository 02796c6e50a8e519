/*
 * Turns the level list and the mode name a person typed into numbers, or into a sentence quoting
 * the text that was refused. A level list is cut at its commas, each part is read as a single
 * number or a dash range, and levels are appended in the order typed. One table of mode names
 * serves both directions, so a parsed value always maps back to its name. `error` is written only
 * on failure.
 */
#include "bot/play_request.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace bot {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 3> kModes{{{"Baby", 0}, {"Ghost", 2}, {"NightMare", 4}}};

std::optional<int> Number(std::string_view s) {
  // Three digits at most keep `n` far from overflow. Signs and spaces are refused, while leading
  // zeros pass: "007" gives 7.
  if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for a negative char, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::vector<int>> PlayRequest::ParseLevels(std::string_view text, std::string& error) {
  std::vector<int> out;
  const auto fail = [&](std::string why) {
    error = fmt::format("--play wants levels like 1-40 or 1,8,27 (1 to {}): '{}' {}", kLevelCount, text, why);
    return std::nullopt;
  };
  if (text.empty()) return fail("is empty");
  std::size_t at = 0;
  // `<=` gives a trailing comma its own empty part: in "1,8," `at` reaches 4, the size, and that
  // part is refused.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view part = text.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    const auto first = Number(part.substr(0, dash));
    // Splitting at the first dash leaves "3-5" as the end of "1-3-5", which Number refuses.
    const auto last = dash == std::string_view::npos ? first : Number(part.substr(dash + 1));
    if (!first || !last) return fail(fmt::format("has '{}', which is not a level or a range", part));
    for (int n : {*first, *last})
      if (n < 1 || n > kLevelCount) return fail(fmt::format("has level {}, outside 1 to {}", n, kLevelCount));
    if (*last < *first) return fail(fmt::format("has the range {}, which runs backwards", part));
    for (int n = *first; n <= *last; ++n) {
      if (std::find(out.begin(), out.end(), n) != out.end()) return fail(fmt::format("names level {} twice", n));
      out.push_back(n);
    }
    at = comma + 1;
  }
  return out;
}

std::optional<int> PlayRequest::ParseDifficulty(std::string_view text, std::string& error) {
  for (const auto& [name, value] : kModes)
    if (SameLetters(text, name)) return value;
  error = fmt::format("--difficulty wants Baby, Ghost or NightMare, not '{}'", text);
  return std::nullopt;
}

std::string_view PlayRequest::DifficultyName(int difficulty) {
  for (const auto& [name, value] : kModes)
    if (value == difficulty) return name;
  return {};
}

}  // namespace bot
