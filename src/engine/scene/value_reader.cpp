/*
 * Converts parsed data nodes into typed values for fields and call arguments. Each reader returns
 * true, or false with a reason fit to show to the file's author. The compound readers are built on
 * the simple ones: Floats and ColorValue call Float, Euler calls Floats, and Arg picks a reader by
 * the kind of argument. No state is kept between calls.
 */
#include "engine/scene/value_reader.h"

#include "engine/math/rotations.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool NeedScalar(const DataNode& n, std::string& reason, const char* what) {
  if (n.isScalar()) return true;
  reason = std::string("expected ") + what;
  return false;
}

// from_chars takes no leading plus sign, so it is removed first. The whole text has to be used up,
// which refuses "1.5m", and the finite test refuses "inf" and "nan", which from_chars accepts. On
// false, out may already hold the number read from the front of the text.
bool ParseDouble(std::string_view s, double& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Gives 0 to 15, or -1 for other characters: 'b' and 'B' both give 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ValueReader::Bool(const DataNode& n, bool& out, std::string& reason) {
  // The spellings below are matched exactly, so "TRUE" and "1" are refused.
  if (!NeedScalar(n, reason, "true or false")) return false;
  const std::string& t = n.text;
  if (t == "true" || t == "True" || t == "yes" || t == "on") out = true;
  else if (t == "false" || t == "False" || t == "no" || t == "off") out = false;
  else {
    reason = "expected true or false, got '" + t + "'";
    return false;
  }
  return true;
}

bool ValueReader::Int(const DataNode& n, int& out, std::string& reason) {
  if (!NeedScalar(n, reason, "a whole number")) return false;
  std::string_view s = n.text;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Parsed wider than int, so that 3000000000 is read in full and then refused by the range test.
  // "1.5" is refused because parsing stops at the dot, short of the end.
  long long v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc() || ptr != end || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    reason = "expected a whole number, got '" + n.text + "'";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool ValueReader::Double(const DataNode& n, double& out, std::string& reason) {
  if (!NeedScalar(n, reason, "a number")) return false;
  if (!ParseDouble(n.text, out)) {
    reason = "expected a number, got '" + n.text + "'";
    return false;
  }
  return true;
}

bool ValueReader::Float(const DataNode& n, float& out, std::string& reason) {
  double d = 0;
  if (!Double(n, d, reason)) return false;
  // A number such as 1e39 is finite as a double but beyond the largest float, so it has to be
  // refused before the cast.
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    reason = "number '" + n.text + "' is out of range";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ValueReader::String(const DataNode& n, std::string& out, std::string& reason) {
  // A null node counts as empty text, not as an error.
  if (n.isNull()) {
    out.clear();
    return true;
  }
  if (!NeedScalar(n, reason, "text")) return false;
  out = n.text;
  return true;
}

// Reads count floats into out, which must have room for them; count is at most 4, the number of
// names. A sequence must have exactly count items, but a map may leave some out, and those keep
// their old value: {y: 2} over (1, 1, 1) gives (1, 2, 1). On an error, components before the bad
// one are already written.
bool ValueReader::Floats(const DataNode& n, float* out, int count, std::string& reason) {
  static constexpr const char* kNames[] = {"x", "y", "z", "w"};
  const std::string shape = std::to_string(count) + " numbers";
  if (n.isSequence()) {
    if (static_cast<int>(n.items.size()) != count) {
      reason = "expected " + shape + ", got " + std::to_string(n.items.size());
      return false;
    }
    for (int i = 0; i < count; ++i)
      if (!Float(n.items[static_cast<std::size_t>(i)], out[i], reason)) return false;
    return true;
  }
  if (n.isMap()) {
    for (std::size_t k = 0; k < n.keys.size(); ++k) {
      // Only the first count names are tried, so "z" is unknown in a vector of 2.
      int index = -1;
      for (int i = 0; i < count; ++i)
        if (n.keys[k].text == kNames[i]) index = i;
      if (index < 0) {
        reason = "unknown component '" + n.keys[k].text + "' of a vector of " + shape;
        return false;
      }
      if (!Float(n.items[k], out[index], reason)) return false;
    }
    return true;
  }
  // The example grows with count: for 3 it reads "expected 3 numbers like [1, 2, 3]".
  reason = "expected " + shape + " like [1, 2" + (count > 2 ? ", 3" : "") + (count > 3 ? ", 4" : "") + "]";
  return false;
}

bool ValueReader::Euler(const DataNode& n, glm::quat& out, std::string& reason) {
  // Starts at zero, so {y: 90} means (0, 90, 0). out is not touched until all the numbers have
  // been read.
  glm::vec3 e{0.f};
  if (!Floats(n, &e.x, 3, reason)) {
    reason = "a rotation is written as Euler degrees: " + reason;
    return false;
  }
  out = Rotations::Euler(e);
  return true;
}

bool ValueReader::ColorValue(const DataNode& n, Color& out, std::string& reason) {
  if (n.isScalar()) {
    const std::string& t = n.text;
    // A '#' with 6 digits, or with 8 when alpha is given.
    if (t.size() == 7 || t.size() == 9) {
      if (t[0] == '#') {
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        bool ok = true;
        // Takes two digits per channel, skipping the '#'. In "#FF8800", i = 0 reads FF as 1, i = 2
        // reads 88 as 136 / 255, about 0.533, and i = 4 reads 00 as 0. At i = 6 the loop ends, and
        // alpha keeps its 1.
        for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
          const int hi = HexDigit(t[i + 1]), lo = HexDigit(t[i + 2]);
          if (hi < 0 || lo < 0) ok = false;
          else ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        if (ok) {
          out = {ch[0], ch[1], ch[2], ch[3]};
          return true;
        }
      }
    }
    reason = "expected a colour like \"#FF8800\" or [1, 0.5, 0, 1], got '" + t + "'";
    return false;
  }
  if (n.isSequence()) {
    if (n.items.size() != 3 && n.items.size() != 4) {
      reason = "a colour has 3 or 4 channels, got " + std::to_string(n.items.size());
      return false;
    }
    // With three items alpha stays 1. The numbers are used as written, not divided by 255 as the
    // hex digits are.
    float ch[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < n.items.size(); ++i)
      if (!Float(n.items[i], ch[i], reason)) return false;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (n.isMap()) {
    // Channels the map leaves out keep the defaults of Color. Filling a local first means an error
    // leaves out unchanged.
    Color c;
    for (std::size_t k = 0; k < n.keys.size(); ++k) {
      const std::string& key = n.keys[k].text;
      float* slot = key == "r" ? &c.r : key == "g" ? &c.g : key == "b" ? &c.b : key == "a" ? &c.a : nullptr;
      if (!slot) {
        reason = "unknown colour channel '" + key + "'";
        return false;
      }
      if (!Float(n.items[k], *slot, reason)) return false;
    }
    out = c;
    return true;
  }
  reason = "expected a colour";
  return false;
}

bool ValueReader::Enum(const DataNode& n, const EnumInfo& info, std::int64_t& out, std::string& reason) {
  if (n.isScalar()) {
    if (const std::int64_t* v = info.Find(n.text)) {
      out = *v;
      return true;
    }
    int number = 0;
    // Int's reason is dropped, because the message below, which lists the valid names, helps more.
    std::string ignored;
    // Names are tried first; a number is accepted only from a node marked plain.
    if (n.plain && Int(n, number, ignored)) {
      out = number;
      return true;
    }
  }
  std::string names;
  for (const auto& [name, value] : info.values) names += (names.empty() ? "" : ", ") + name;
  reason = "unknown value '" + (n.isScalar() ? n.text : std::string("?")) + "' of enum " + info.name +
           " (one of: " + names + ")";
  return false;
}

// Each case reads into a local of the exact type and assigns out only on success, so a failed
// argument leaves out as it was.
bool ValueReader::Arg(const DataNode& n, ArgKind kind, const EnumInfo* enumInfo, Value& out,
                      std::string& reason) {
  switch (kind) {
    case ArgKind::Bool: {
      bool b = false;
      if (!Bool(n, b, reason)) return false;
      out = b;
      return true;
    }
    case ArgKind::Int: {
      int i = 0;
      if (!Int(n, i, reason)) return false;
      out = i;
      return true;
    }
    case ArgKind::Float: {
      float f = 0;
      if (!Float(n, f, reason)) return false;
      out = f;
      return true;
    }
    case ArgKind::String: {
      std::string s;
      if (!String(n, s, reason)) return false;
      out = std::move(s);
      return true;
    }
    case ArgKind::Vector2:
    case ArgKind::Vector3: {
      // Serves both sizes: for Vector2 only x and y are read, and z is cut off when the value is
      // made.
      glm::vec3 v{0.f};
      const int count = kind == ArgKind::Vector2 ? 2 : 3;
      if (!Floats(n, &v.x, count, reason)) return false;
      out = count == 2 ? Value(glm::vec2(v)) : Value(v);
      return true;
    }
    case ArgKind::Enum: {
      std::int64_t e = 0;
      // Without the enum's description names cannot be resolved, so this falls to the general
      // error at the end, as None and Object do.
      if (!enumInfo) break;
      if (!Enum(n, *enumInfo, e, reason)) return false;
      out = static_cast<int>(e);
      return true;
    }
    case ArgKind::None:
    case ArgKind::Object: break;
  }
  reason = "this argument kind is not a simple value";
  return false;
}

}  // namespace engine
