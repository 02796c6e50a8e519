#pragma once
// A simple value passed by name: the one argument of a method called from scene data, a message
// or an animation event, and the scalar fields read and written through the registry.
#include "engine/core/ref.h"
#include "engine/math/color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, double, std::string, glm::vec2,
                           glm::vec3, glm::vec4, glm::quat, Color, Ref<Object>>;

[[nodiscard]] inline bool IsEmpty(const Value& v) { return std::holds_alternative<std::monostate>(v); }
[[nodiscard]] std::string DescribeValue(const Value& v);

}  // namespace engine
