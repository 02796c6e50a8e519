#pragma once
// The generated single-floor house the navigation benchmarks walk: 40 rooms (8 x 5, 5 m each)
// whose inner walls all have a doorway in their middle. As boxes (floor and walls) and as the
// input of a navigation bake.
#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace bench_house {

constexpr int kRoomsX = 8;
constexpr int kRoomsZ = 5;
constexpr float kRoom = 5.f;
constexpr float kWall = 0.2f;
constexpr float kDoor = 1.4f;
constexpr float kHeight = 2.5f;

struct Box {
  glm::vec3 center;
  glm::vec3 size;  // full edges, metres
};

// The floor first, then every wall.
inline std::vector<Box> Boxes() {
  std::vector<Box> out;
  const float w = kRoomsX * kRoom;
  const float d = kRoomsZ * kRoom;
  out.push_back({{w / 2, -0.1f, d / 2}, {w, 0.2f, d}});
  auto wall = [&](glm::vec3 from, glm::vec3 to) {  // an axis-aligned run on the floor
    const glm::vec3 size = glm::max(glm::abs(to - from), glm::vec3(kWall, 0, kWall)) + glm::vec3(0, kHeight, 0);
    out.push_back({(from + to) * 0.5f + glm::vec3(0, kHeight / 2, 0), size});
  };
  // Outer walls.
  wall({0, 0, 0}, {w, 0, 0});
  wall({0, 0, d}, {w, 0, d});
  wall({0, 0, 0}, {0, 0, d});
  wall({w, 0, 0}, {w, 0, d});
  // Inner walls, each room side split round a doorway in its middle.
  const float half = (kRoom - kDoor) / 2;
  for (int i = 1; i < kRoomsX; ++i)
    for (int j = 0; j < kRoomsZ; ++j) {
      const float x = i * kRoom;
      const float z = j * kRoom;
      wall({x, 0, z}, {x, 0, z + half});
      wall({x, 0, z + kRoom - half}, {x, 0, z + kRoom});
    }
  for (int j = 1; j < kRoomsZ; ++j)
    for (int i = 0; i < kRoomsX; ++i) {
      const float x = i * kRoom;
      const float z = j * kRoom;
      wall({x, 0, z}, {x + half, 0, z});
      wall({x + kRoom - half, 0, z}, {x + kRoom, 0, z});
    }
  return out;
}

inline engine::NavBuildInput House() {
  engine::NavBuildInput in;
  in.settings.agentRadius = 0.4f;
  const glm::mat4 id(1.f);
  for (const Box& b : Boxes()) in.AddBox(id, b.center, b.size, engine::NavMesh::kWalkable);
  return in;
}

// The centre of room (i, j), on the floor.
inline glm::vec3 RoomCentre(int i, int j) { return {(i + 0.5f) * kRoom, 0.f, (j + 0.5f) * kRoom}; }

}  // namespace bench_house
