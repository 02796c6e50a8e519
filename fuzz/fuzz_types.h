/*
 * Declares a small set of sample types and one function, Register, that makes them known to the
 * engine under the names scene text uses. Gadget carries the wide spread of fields, Config is an
 * asset that can link to another Config, and Point is a record held by both. Register has to run
 * before text naming these types is checked; the scene loader's fuzz target calls it once, from a
 * static initialiser, ahead of its first input.
 */
#pragma once
// Types the fuzzed scene data can write: one of every field kind, an asset, a record, an enum,
// hooks and methods. Shared with the test that replays the corpus.
#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/register_types.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/scene/register_types.h"

#include <string>
#include <vector>

namespace fuzz_types {

enum class Shade { Dark, Light };

struct Point {
  VESK_RECORD(Point)
  glm::vec2 at{0.f};
  std::vector<std::string> tags;
};

class Config : public engine::Asset {
  VESK_TYPE(Config, engine::Asset)
 public:
  int level = 0;
  std::vector<Point> points;
  // The type allows a link to another Config or back to this one, so input can describe chains and
  // cycles.
  engine::Ref<Config> next;
};

class Gadget : public engine::Behaviour {
  VESK_TYPE(Gadget, engine::Behaviour)
 public:
  bool on = false;
  int n = 0;
  float f = 0.f;
  double d = 0.0;
  std::string s;
  glm::vec3 v{0.f};
  glm::vec4 v4{0.f};
  // glm's constructor takes w first, so this is the identity rotation.
  glm::quat q{1.f, 0.f, 0.f, 0.f};
  engine::Color c;
  Shade shade = Shade::Dark;
  engine::Ref<engine::GameObject> go;
  engine::Ref<Gadget> peer;
  engine::Ref<engine::Transform> where;
  engine::Ref<Config> config;
  std::vector<engine::Ref<engine::GameObject>> list;
  std::vector<std::vector<int>> grid;
  Point point;
  engine::Hook<> onUse;
  engine::Hook<float> onValue;
  void Use() {}
  void Set(float x) { f = x; }
  void Aim(engine::Ref<Gadget> g) { peer = g; }
};

// A member added to a type above also needs its Field or Method entry here, under the name the
// text will use.
inline void Register() {
  engine::RegisterCoreTypes();
  engine::RegisterSceneTypes();
  engine::RegisterEnum<Shade>("Shade", {{"Dark", Shade::Dark}, {"Light", Shade::Light}});
  engine::Register<Point>().Field("at", &Point::at).Field("tags", &Point::tags);
  engine::Register<Config>().Field("level", &Config::level).Field("points", &Config::points).Field("next", &Config::next);
  engine::Register<Gadget>()
      .Field("on", &Gadget::on).Field("n", &Gadget::n).Field("f", &Gadget::f).Field("d", &Gadget::d)
      .Field("s", &Gadget::s).Field("v", &Gadget::v).Field("v4", &Gadget::v4).Field("q", &Gadget::q)
      .Field("c", &Gadget::c).Field("shade", &Gadget::shade).Field("go", &Gadget::go).Field("peer", &Gadget::peer)
      .Field("where", &Gadget::where).Field("config", &Gadget::config).Field("list", &Gadget::list)
      .Field("grid", &Gadget::grid).Field("point", &Gadget::point).Field("onUse", &Gadget::onUse)
      .Field("onValue", &Gadget::onValue)
      .Method("Use", &Gadget::Use).Method("Set", &Gadget::Set).Method("Aim", &Gadget::Aim);
}

}  // namespace fuzz_types
