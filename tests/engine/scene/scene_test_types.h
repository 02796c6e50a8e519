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

// The plain kinds of Probe as properties (written through setters, as `enabled` is), starting
// from values that are not the kinds' zeros.
class Dial : public engine::Behaviour {
  VESK_TYPE(Dial, engine::Behaviour)
 public:
  [[nodiscard]] bool flag() const { return flag_; }
  void SetFlag(bool x) { flag_ = x; }
  [[nodiscard]] int count() const { return count_; }
  void SetCount(int x) { count_ = x; }
  [[nodiscard]] float speed() const { return speed_; }
  void SetSpeed(float x) { speed_ = x; }
  [[nodiscard]] double weight() const { return weight_; }
  void SetWeight(double x) { weight_ = x; }
  [[nodiscard]] std::string label() const { return label_; }
  void SetLabel(std::string x) { label_ = std::move(x); }
  [[nodiscard]] glm::vec2 v2() const { return v2_; }
  void SetV2(glm::vec2 x) { v2_ = x; }
  [[nodiscard]] glm::vec3 v3() const { return v3_; }
  void SetV3(glm::vec3 x) { v3_ = x; }
  [[nodiscard]] glm::vec4 v4() const { return v4_; }
  void SetV4(glm::vec4 x) { v4_ = x; }
  [[nodiscard]] glm::quat rot() const { return rot_; }
  void SetRot(glm::quat x) { rot_ = x; }
  [[nodiscard]] engine::Color tint() const { return tint_; }
  void SetTint(engine::Color x) { tint_ = x; }
  [[nodiscard]] Mood mood() const { return mood_; }
  void SetMood(Mood x) { mood_ = x; }

  bool flag_ = true;
  int count_ = 3;
  float speed_ = 3.f;
  double weight_ = 3.0;
  std::string label_ = "three";
  glm::vec2 v2_{3.f};
  glm::vec3 v3_{3.f};
  glm::vec4 v4_{3.f};
  glm::quat rot_{1.f, 0.f, 0.f, 0.f};
  engine::Color tint_{0.3f, 0.3f, 0.3f, 0.3f};
  Mood mood_ = Mood::Angry;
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
