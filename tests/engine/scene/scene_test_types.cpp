/*
 * Supplies what the scene tests share: registered component and asset types, a journal of Probe
 * callbacks, a temporary asset directory and a world that joins them. Constructing a SceneWorld
 * registers the types, opens an asset database on its own directory and empties the journal. The
 * journal and the type registrations outlive a single world, whereas the files are removed with
 * the TempAssets that wrote them.
 */
#include "scene_test_types.h"

#include "engine/core/type_builder.h"
#include "engine/scene/register_types.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace scene_test {

// Created on first use and shared by all probes in the process, so entries from different objects
// keep their relative order.
std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The count is recorded to show which field value is in place when OnCreate runs.
void Probe::OnCreate() { Journal().push_back("OnCreate " + gameObject().name() + " count=" + std::to_string(count)); }
void Probe::OnEnable() { Journal().push_back("OnEnable " + gameObject().name()); }
void Probe::OnDestroy() { Journal().push_back("OnDestroy " + gameObject().name()); }

// The strings are the names that scene and asset files use, so renaming one breaks the test files
// that mention it. It runs again for every SceneWorld.
void RegisterTestTypes() {
  using namespace engine;
  RegisterCoreTypes();
  RegisterSceneTypes();
  RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  Register<Spot>().Field("at", &Spot::at).Field("label", &Spot::label).Field("codes", &Spot::codes);
  Register<Tuning>().Field("gravity", &Tuning::gravity).Field("levels", &Tuning::levels).Field("fallback", &Tuning::fallback);
  Register<Light>().Field("intensity", &Light::intensity);
  Register<Probe>()
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("weight", &Probe::weight)
      .Field("label", &Probe::label)
      .Field("v2", &Probe::v2)
      .Field("v3", &Probe::v3)
      .Field("v4", &Probe::v4)
      .Field("rot", &Probe::rot)
      .Field("tint", &Probe::tint)
      .Field("mood", &Probe::mood)
      .Field("other", &Probe::other)
      .Field("light", &Probe::light)
      .Field("pivot", &Probe::pivot)
      .Field("tuning", &Probe::tuning)
      .Field("prefab", &Probe::prefab)
      .Field("samples", &Probe::samples)
      .Field("targets", &Probe::targets)
      .Field("spots", &Probe::spots)
      .Field("spot", &Probe::spot)
      .Field("onFire", &Probe::onFire)
      .Field("onCount", &Probe::onCount)
      .Method("Fire", &Probe::Fire)
      .Method("Add", &Probe::Add)
      .Method("Say", &Probe::Say)
      .Method("Point", &Probe::Point);
  // Offers names that Probe also has, but through a getter and a setter, so a value from a file
  // passes through a call and not straight into a member.
  Register<Dial>()
      .Property("flag", &Dial::flag, &Dial::SetFlag)
      .Property("count", &Dial::count, &Dial::SetCount)
      .Property("speed", &Dial::speed, &Dial::SetSpeed)
      .Property("weight", &Dial::weight, &Dial::SetWeight)
      .Property("label", &Dial::label, &Dial::SetLabel)
      .Property("v2", &Dial::v2, &Dial::SetV2)
      .Property("v3", &Dial::v3, &Dial::SetV3)
      .Property("v4", &Dial::v4, &Dial::SetV4)
      .Property("rot", &Dial::rot, &Dial::SetRot)
      .Property("tint", &Dial::tint, &Dial::SetTint)
      .Property("mood", &Dial::mood, &Dial::SetMood);
}

// The process id separates test processes running at the same time, and the atomic counter
// separates instances within one: the names end in -0, -1 and so on.
TempAssets::TempAssets() {
  static std::atomic<int> next{0};
  root_ = std::filesystem::temp_directory_path() /
          ("vesk-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  // An earlier process with the same id may have left a directory behind, whose files would mix
  // with the new ones.
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
  std::error_code ec;
  // This overload reports a failed removal through ec, which is ignored, so it does not raise a
  // filesystem error from the destructor.
  std::filesystem::remove_all(root_, ec);
}

void TempAssets::Write(const std::string& relative, std::string_view text) const {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line breaks as given. The temporary stream closes at the end of the
  // statement, so the file can be read as soon as Write returns.
  std::ofstream(path, std::ios::binary) << text;
}

SceneWorld::SceneWorld() {
  RegisterTestTypes();
  // The world holds the database; db is only a pointer to it and must not be used after the world
  // is gone.
  db = &w->AddSystem<engine::AssetDatabase>(assets.root());
  Probe::Journal().clear();
}

}  // namespace scene_test
