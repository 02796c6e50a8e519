#pragma once
#include <cstdint>

namespace engine {

// Built-in meshes, each about one unit across and centred on the origin (the plane is 10 x 10
// units on XZ, the capsule and cylinder are 2 units tall).
enum class PrimitiveType : std::uint8_t { None, Box, Plane, Sphere, Capsule, Cylinder, Quad };
void RegisterPrimitiveType();

}  // namespace engine
