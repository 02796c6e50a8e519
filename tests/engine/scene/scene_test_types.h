#pragma once
// Component, record, enum and asset types the scene tests write from YAML, a folder of asset
// files made per test, and a world with an asset database rooted there.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/load_error.h"
#include "engine/scene/template.h"
#include "support/test_world.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scene_test {

// Every error on its own line, for failure messages.
inline std::string Describe(const engine::LoadErrors& errors) {
  std::string s;
  for (const auto& e : errors) s += e.ToString() + "\n";
  return s;
}

enum class Mood { Calm = 0, Angry = 5 };

struct Spot {
  VESK_RECORD(Spot)
  glm::vec3 at{0.f};
  std::string label;
  std::vector<int> codes;
};

class Tuning : public engine::Asset {
  VESK_TYPE(Tuning, engine::Asset)
  float gravity = 0.f;
  std::vector<std::string> levels;
  engine::Ref<Tuning> fallback;
};

class Light : public engine::Component {
  VESK_TYPE(Light, engine::Component)
  float intensity = 1.f;
};

// Every field kind, lifecycle records, and methods for hook bindings.
class Probe : public engine::Behaviour {
  VESK_TYPE(Probe, engine::Behaviour)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.f;
  double weight = 0.0;
  std::string label;
  glm::vec2 v2{0.f};
  glm::vec3 v3{0.f};
  glm::vec4 v4{0.f};
  glm::quat rot{1.f, 0.f, 0.f, 0.f};
  engine::Color tint;
  Mood mood = Mood::Calm;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Light> light;
  engine::Ref<engine::Transform> pivot;
  engine::Ref<Tuning> tuning;
  engine::Ref<engine::Template> prefab;
  std::vector<float> samples;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::vector<Spot> spots;
  Spot spot;
  engine::Hook<> onFire;
  engine::Hook<int> onCount;

  // What ran, in order, across all probes ("OnCreate Name speed=2").
  static std::vector<std::string>& Journal();
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Fire() { Journal().push_back("Fire " + gameObject().name()); }
  void Add(int n) { Journal().push_back("Add " + gameObject().name() + " " + std::to_string(n)); }
  void Say(std::string s) { Journal().push_back("Say " + gameObject().name() + " " + s); }
  void Point(engine::Ref<Light> l) { Journal().push_back("Point " + (l ? l->gameObject().name() : std::string("none"))); }
};

void RegisterTestTypes();

// A fresh folder of asset files, removed at the end.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  void Write(const std::string& relative, std::string_view text) const;
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// A test world whose asset database reads from a TempAssets folder.
struct SceneWorld {
  SceneWorld();
  TempAssets assets;
  testing_support::TestWorld w;
  engine::AssetDatabase* db = nullptr;
};

}  // namespace scene_test
