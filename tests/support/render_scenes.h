#pragma once
// Scenes built in code for drawing tests and the render benchmark: the test room (a box on the
// floor of a 6 x 6 x 3 m room, a flashlight spot at the camera) and the stress house. Header-only,
// so only programs that link the renderer include it.
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>
#include <vector>

namespace testing_support {

struct RenderScene {
  std::vector<std::unique_ptr<engine::Material>> materials;
  engine::Camera* camera = nullptr;
  engine::Light* flashlight = nullptr;
  engine::GameObject* box = nullptr;
  engine::RenderSettings* settings = nullptr;

  engine::Material& NewMaterial(engine::Color c, std::string texture = "") {
    materials.push_back(std::make_unique<engine::Material>());
    materials.back()->color = c;
    materials.back()->mainTexture = std::move(texture);
    return *materials.back();
  }
};

inline engine::GameObject& AddBox(engine::World& w, std::string name, glm::vec3 centre, glm::vec3 size,
                                  engine::Material& m) {
  auto& o = w.CreateGameObject(std::move(name));
  o.transform().SetPosition(centre);
  o.transform().SetLocalScale(size);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.primitive = engine::PrimitiveType::Box;
  r.sharedMaterial = &m;
  return o;
}

inline engine::Camera& AddCamera(engine::World& w, glm::vec3 position, glm::vec3 lookAt) {
  auto& o = w.CreateGameObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition(position);
  o.transform().LookAt(lookAt, {0, 1, 0});
  auto& c = o.AddComponent<engine::Camera>();
  c.fieldOfView = 60;
  c.nearClipPlane = 0.05f;
  c.farClipPlane = 100;
  return c;
}

inline engine::Light& AddSpot(engine::World& w, glm::vec3 position, glm::vec3 target, float angle, float range,
                              engine::LightShadows shadows, float intensity = 3.f) {
  auto& o = w.CreateGameObject("Flashlight");
  o.transform().SetPosition(position);
  o.transform().LookAt(target, {0, 1, 0});
  auto& l = o.AddComponent<engine::Light>();
  l.type = engine::LightType::Spot;
  l.spotAngle = angle;
  l.range = range;
  l.intensity = intensity;
  l.shadows = shadows;
  return l;
}

inline engine::RenderSettings& AddRenderSettings(engine::World& w, engine::Color ambient) {
  auto& s = w.CreateGameObject("Lighting").AddComponent<engine::RenderSettings>();
  s.ambientLight = ambient;
  return s;
}

struct RoomOptions {
  glm::vec3 lightPosition{0.f, 1.7f, -2.6f};  // the flashlight, at the camera unless moved
  glm::vec3 lightTarget{0.5f, 0.f, 1.2f};
  float spotAngle = 30;  // degrees, full cone
  bool fog = true;
  float fogDensity = 0.08f;
};

// One 6 x 6 x 3 m room centred on the origin, floor at y = 0; the camera 1.7 m high at the near
// wall looking in; a 0.8 m box on the floor; a 30 degree, 12 m shadow-casting spot; dim ambient.
inline RenderScene BuildRoom(engine::World& w, const RoomOptions& o = {}) {
  RenderScene s;
  engine::Material& wall = s.NewMaterial({0.75f, 0.72f, 0.68f, 1});
  engine::Material& floor = s.NewMaterial({0.6f, 0.55f, 0.5f, 1});
  engine::Material& boxM = s.NewMaterial({0.8f, 0.3f, 0.2f, 1});
  AddBox(w, "Floor", {0, -0.05f, 0}, {6, 0.1f, 6}, floor);
  AddBox(w, "Ceiling", {0, 3.05f, 0}, {6, 0.1f, 6}, wall);
  AddBox(w, "Wall N", {0, 1.5f, 3.05f}, {6.2f, 3, 0.1f}, wall);
  AddBox(w, "Wall S", {0, 1.5f, -3.05f}, {6.2f, 3, 0.1f}, wall);
  AddBox(w, "Wall E", {3.05f, 1.5f, 0}, {0.1f, 3, 6}, wall);
  AddBox(w, "Wall W", {-3.05f, 1.5f, 0}, {0.1f, 3, 6}, wall);
  s.box = &AddBox(w, "Box", {0.5f, 0.4f, 1.2f}, {0.8f, 0.8f, 0.8f}, boxM);
  s.camera = &AddCamera(w, {0, 1.7f, -2.6f}, {0, 0.9f, 3});
  s.flashlight = &AddSpot(w, o.lightPosition, o.lightTarget, o.spotAngle, 12, engine::LightShadows::Soft);
  s.settings = &AddRenderSettings(w, {0.08f, 0.08f, 0.1f, 1});
  s.settings->fog = o.fog;
  s.settings->fogColor = {0.02f, 0.02f, 0.03f, 1};
  s.settings->fogDensity = o.fogDensity;
  return s;
}

// The house of 8 x 5 rooms of 5 m with 0.5 m walls and 1.4 m doorways, 2,000 seeded static boxes,
// a 6 m point light in each room and the flashlight with shadows.
inline RenderScene BuildStressHouse(engine::World& w, unsigned seed = 7) {
  RenderScene s;
  engine::Material& wall = s.NewMaterial({0.7f, 0.68f, 0.62f, 1});
  engine::Material& floor = s.NewMaterial({0.5f, 0.45f, 0.4f, 1});
  engine::Material* props[4] = {&s.NewMaterial({0.8f, 0.3f, 0.2f, 1}), &s.NewMaterial({0.3f, 0.6f, 0.3f, 1}),
                                &s.NewMaterial({0.3f, 0.4f, 0.8f, 1}), &s.NewMaterial({0.7f, 0.7f, 0.3f, 1})};
  constexpr int kCols = 8, kRows = 5;
  constexpr float kRoom = 5, kWall = 0.5f, kDoor = 1.4f, kHeight = 3;
  AddBox(w, "Floor", {kCols * kRoom / 2, -0.05f, kRows * kRoom / 2}, {kCols * kRoom, 0.1f, kRows * kRoom}, floor);
  // Walls on every grid line, each room edge split around a central doorway (outer walls solid).
  const float half = (kRoom - kDoor) / 2;
  for (int i = 0; i <= kCols; ++i)
    for (int j = 0; j < kRows; ++j) {
      const float x = static_cast<float>(i) * kRoom, z0 = static_cast<float>(j) * kRoom;
      if (i == 0 || i == kCols) {
        AddBox(w, "Wall", {x, kHeight / 2, z0 + kRoom / 2}, {kWall, kHeight, kRoom}, wall);
      } else {
        AddBox(w, "Wall", {x, kHeight / 2, z0 + half / 2}, {kWall, kHeight, half}, wall);
        AddBox(w, "Wall", {x, kHeight / 2, z0 + kRoom - half / 2}, {kWall, kHeight, half}, wall);
      }
    }
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i < kCols; ++i) {
      const float z = static_cast<float>(j) * kRoom, x0 = static_cast<float>(i) * kRoom;
      if (j == 0 || j == kRows) {
        AddBox(w, "Wall", {x0 + kRoom / 2, kHeight / 2, z}, {kRoom, kHeight, kWall}, wall);
      } else {
        AddBox(w, "Wall", {x0 + half / 2, kHeight / 2, z}, {half, kHeight, kWall}, wall);
        AddBox(w, "Wall", {x0 + kRoom - half / 2, kHeight / 2, z}, {half, kHeight, kWall}, wall);
      }
    }
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (int k = 0; k < 2000; ++k) {
    const int room = k % (kCols * kRows);
    const float rx = static_cast<float>(room % kCols) * kRoom, rz = static_cast<float>(room / kCols) * kRoom;
    const float size = 0.15f + 0.35f * unit(rng);
    const glm::vec3 p{rx + 0.8f + unit(rng) * (kRoom - 1.6f), size / 2, rz + 0.8f + unit(rng) * (kRoom - 1.6f)};
    AddBox(w, "Prop", p, glm::vec3(size), *props[k % 4]);
  }
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kCols; ++i) {
      auto& o = w.CreateGameObject("Lamp");
      o.transform().SetPosition({(static_cast<float>(i) + 0.5f) * kRoom, 2.6f, (static_cast<float>(j) + 0.5f) * kRoom});
      auto& l = o.AddComponent<engine::Light>();
      l.type = engine::LightType::Point;
      l.range = 6;
      l.intensity = 1.2f;
      l.color = {1.f, 0.85f, 0.6f, 1};
    }
  s.camera = &AddCamera(w, {2.5f, 1.7f, 2.5f}, {10, 1.7f, 2.5f});
  s.flashlight = &AddSpot(w, {2.5f, 1.7f, 2.5f}, {10, 1.2f, 2.5f}, 30, 12, engine::LightShadows::Soft);
  s.settings = &AddRenderSettings(w, {0.05f, 0.05f, 0.06f, 1});
  s.settings->fog = true;
  s.settings->fogDensity = 0.06f;
  return s;
}

}  // namespace testing_support
