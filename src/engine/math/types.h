#pragma once
// Engine-wide names for the GLM types. Axes: +X right, +Y up, +Z forward (right-handed rotations,
// so a positive turn about +Y takes +Z toward +X). Lengths are world units.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructed (w, x, y, z); stored x, y, z, w
using Matrix4 = glm::mat4;     // column-major; m[3] is the translation column

}  // namespace engine
