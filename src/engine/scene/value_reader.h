#pragma once
// Reads the simple values of scene data: numbers, flags, text, vectors ([x, y, z] or {x:, y:, z:}),
// rotations (Euler degrees), colours ([r, g, b, a] in 0-1 or "#RRGGBB[AA]") and enum names.
// Each returns false with a reason that the caller turns into a positioned error.
#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "engine/scene/data_node.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

namespace engine {

class ValueReader {
 public:
  ValueReader() = delete;

  [[nodiscard]] static bool Bool(const DataNode& n, bool& out, std::string& reason);
  [[nodiscard]] static bool Int(const DataNode& n, int& out, std::string& reason);
  [[nodiscard]] static bool Float(const DataNode& n, float& out, std::string& reason);
  [[nodiscard]] static bool Double(const DataNode& n, double& out, std::string& reason);
  // Null reads as the empty string.
  [[nodiscard]] static bool String(const DataNode& n, std::string& out, std::string& reason);
  // `count` components [2, 4] into `out`.
  [[nodiscard]] static bool Floats(const DataNode& n, float* out, int count, std::string& reason);
  [[nodiscard]] static bool Euler(const DataNode& n, glm::quat& out, std::string& reason);
  [[nodiscard]] static bool ColorValue(const DataNode& n, Color& out, std::string& reason);
  [[nodiscard]] static bool Enum(const DataNode& n, const EnumInfo& info, std::int64_t& out, std::string& reason);
  // The fixed argument of a hook binding, for the simple argument kinds (not objects); enums
  // need their `enumInfo` and read by name or number.
  [[nodiscard]] static bool Arg(const DataNode& n, ArgKind kind, const EnumInfo* enumInfo, Value& out,
                                std::string& reason);
};

}  // namespace engine
