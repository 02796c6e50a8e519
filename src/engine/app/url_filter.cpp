/*
 * Checks a URL from the outside in: length and characters of the whole text, then the scheme, then
 * host and port cut from the authority part. The first failed check ends the work with its reason.
 * The reasons are string literals, so the returned view stays valid after the call.
 */
#include "engine/app/url_filter.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// The cast matters because the <cctype> functions are undefined for negative values, which bytes
// above 0x7f become where char is signed.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Unreserved and reserved characters of RFC 3986, plus '%' (checked separately).
bool IsUrlChar(char c) {
  if (IsAlnum(c)) return true;
  constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
  return kAllowed.find(c) != std::string_view::npos;
}

// Only `a` is lowered, so `b` must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// Stricter than IsUrlChar: '_' and '%' are refused here, so a host cannot be spelled with percent
// escapes.
bool IsHostName(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host)
    if (!IsAlnum(c) && c != '-' && c != '.') return false;
  return true;
}

// Dots allow an embedded IPv4 tail, as in ::ffff:1.2.3.4. Only the characters are checked, not the
// grouping.
bool IsIpv6Literal(std::string_view inside) {
  if (inside.empty()) return false;
  for (char c : inside)
    if (!IsHex(c) && c != ':' && c != '.') return false;
  return true;
}

// Five digits at most keep the value at 99999 or below, so the int cannot overflow. "08080" passes
// as 8080; "0" and "65536" fail.
bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

std::optional<std::string_view> UrlFilter::WhyRefused(std::string_view url) {
  if (url.empty()) return "the URL is empty";
  if (url.size() > kMaxLength) return "the URL is too long";
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlChar(url[i])) return "it holds whitespace, a control or a character URLs do not allow";
    // The length test comes first so the two reads stay in bounds: "a%4" has i + 2 == 3 == size
    // and is refused.
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
      return "it holds a '%' that is not followed by two hex digits";
  }

  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) return "it does not start with http:// or https://";
  const std::string_view scheme = url.substr(0, sep);
  if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https"))
    return "it does not start with http:// or https://";

  const std::string_view rest = url.substr(sep + 3);
  // Without a '/', '?' or '#' the search gives npos and substr takes everything.
  // "example.com:8080/a" yields "example.com:8080".
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty()) return "it has no host";
  // Only the authority is searched, so an '@' in a path or query is accepted.
  if (authority.find('@') != std::string_view::npos) return "it holds user credentials";

  std::string_view host = authority;
  std::string_view port;
  bool hasPort = false;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // For "[::1]:80" close is 4, the inside is "::1" and what follows is ":80".
    if (close == std::string_view::npos || !IsIpv6Literal(authority.substr(1, close - 1)))
      return "its host is not a valid address";
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return "its host is not a valid address";
      hasPort = true;
      port = after.substr(1);
    }
  } else {
    // Splits at the first colon, so "host:80:90" leaves "80:90" as the port, which IsPort refuses.
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      hasPort = true;
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (host.empty()) return "it has no host";
    if (!IsHostName(host)) return "its host is not a valid name";
  }
  // hasPort tells "example.com:" from "example.com": the first has an empty port and is refused,
  // the second is accepted.
  if (hasPort && !IsPort(port)) return "its port is not a number from 1 to 65535";
  return std::nullopt;
}

}  // namespace engine
