#pragma once
// Decides which URLs the game may hand to the desktop's opener: web pages only, nothing that a
// browser or helper could take as a file, a script or an option.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

class UrlFilter {
 public:
  static constexpr std::size_t kMaxLength = 2048;  // bytes

  // nullopt when `url` may be opened, else a short reason for the log. Accepted: an `http://` or
  // `https://` scheme (any case) at the very start, a host name or bracketed IPv6 literal, an
  // optional numeric port, and only characters URLs allow unescaped (printable ASCII without
  // space, quotes, backslash, <>, {}, |, ^ or `), with `%` followed by two hex digits.
  // User credentials (`user@host`) are refused: the game never needs them and they disguise hosts.
  [[nodiscard]] static std::optional<std::string_view> WhyRefused(std::string_view url);
};

}  // namespace engine
