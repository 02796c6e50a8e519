/*
 * Checks the data the renderer reads, without opening a window or drawing: meshes, materials,
 * lines, render textures, quality levels, lights, cameras and scene lighting. Most tests share a
 * fixture that registers the render types, then add components to a small world and read them
 * back. Several set fields by name through the type's registration, the way a scene file does, and
 * then look at the C++ member. Bad input is expected to be refused or to log one error, so the
 * tests also count lines in the world's log.
 */
#include "engine/core/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/register_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_loader.h"
#include "support/test_world.h"

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::Mesh;
using engine::PrimitiveType;

struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  glm::vec3 extent;  // bounds max; the min is its negation
};

// One run per built-in shape, with a world neither needed nor made.
class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Well-formed and facing outwards: every triangle's winding agrees with its vertex normals.
TEST_P(PrimitiveTest, IsClosedAroundTheOriginAndFacesOut) {
  auto mesh = Mesh::Primitive(GetParam().type);
  ASSERT_TRUE(mesh);
  ASSERT_GT(mesh->triangleCount(), 0u);
  ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
  ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
  glm::vec3 extent = GetParam().extent;
  // The shapes are centred on the origin, so one extent gives both bounds. The flat ones have a
  // zero on the axis they don't span.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(mesh->boundsMax()[k], extent[k], 1e-4f);
    EXPECT_NEAR(mesh->boundsMin()[k], -extent[k], 1e-4f);
  }
  int inward = 0;
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const auto& v = mesh->vertices;
    glm::vec3 a = v[mesh->indices[i]], b = v[mesh->indices[i + 1]], c = v[mesh->indices[i + 2]];
    // The cross product points to the side from which a, b, c turn anticlockwise in right-handed
    // axes: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Against the sum of the three vertex normals,
    // a positive dot product means that winding and normals agree.
    glm::vec3 face = glm::cross(b - a, c - a);
    // A triangle with no area has no direction; its dot product would be about 0 and count as
    // inward below.
    if (glm::length(face) < 1e-9f) continue;  // the poles' slivers
    glm::vec3 n = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] + mesh->normals[mesh->indices[i + 2]];
    if (glm::dot(face, n) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0);
  // Compares pointers, not contents: asking twice must give the same mesh object.
  EXPECT_EQ(Mesh::Primitive(GetParam().type), mesh) << "made once";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, "box", {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Plane, "plane", {5, 0, 5}},
                                           PrimitiveCase{PrimitiveType::Quad, "quad", {0.5f, 0.5f, 0}},
                                           PrimitiveCase{PrimitiveType::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Capsule, "capsule", {0.5f, 1, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Cylinder, "cylinder", {0.5f, 1, 0.5f}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The directory name holds the process id, so test processes running side by side don't delete
// each other's files.
struct RenderDataTest : ::testing::Test {
  RenderDataTest() {
    engine::RegisterRenderTypes();
    dir = std::filesystem::temp_directory_path() / ("vesk_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  ~RenderDataTest() override { std::filesystem::remove_all(dir); }
  testing_support::TestWorld w;
  std::filesystem::path dir;
};

TEST_F(RenderDataTest, ObjMeshLoadsAndBadFilesAreOneError) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // renderer opens it. Face corners are position/uv pairs counted from 1; the file has no normals,
  // so the ones checked below are worked out from the face.
  std::ofstream(dir / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                    "f 1/1 2/2 3/3 4/4\n";
  auto& r = w.Make("Statue").AddComponent<engine::MeshRenderer>();
  r.meshFile = (dir / "tri.obj").string();
  auto mesh = r.mesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->triangleCount(), 2u) << "the quad face is triangulated";
  EXPECT_NEAR(mesh->boundsMax().y, 1.f, 1e-6f);
  EXPECT_NEAR(std::abs(mesh->normals[0].z), 1.f, 1e-6f);

  r.meshFile = (dir / "missing.obj").string();
  EXPECT_FALSE(r.mesh());
  // Asking again for a file that failed must not log again; a renderer asks for its mesh over and
  // over.
  EXPECT_FALSE(r.mesh());
  EXPECT_EQ(w.log().CountContaining({"missing.obj"}), 1);

  // meshFile still names the missing file here, so a mesh can only come from the primitive.
  r.primitive = PrimitiveType::Box;
  EXPECT_EQ(r.mesh(), Mesh::Primitive(PrimitiveType::Box)) << "a primitive wins over the file";
}

TEST_F(RenderDataTest, MaterialOffsetAndTheRenderersOwnCopy) {
  engine::Material shared;
  shared.mainTextureScale = {2, 2};
  auto& a = w.Make("A").AddComponent<engine::MeshRenderer>();
  auto& b = w.Make("B").AddComponent<engine::MeshRenderer>();
  a.sharedMaterial = &shared;
  b.sharedMaterial = &shared;
  // material() gives this renderer its own copy of the shared material and the offset goes there.
  // The copy keeps the scale of (2, 2), and activeMaterial() now returns it for a, while b still
  // reads the shared one.
  a.material()->SetTextureOffset("_MainTex", {0.25f, 0});
  EXPECT_EQ(a.activeMaterial()->GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0));
  EXPECT_EQ(a.activeMaterial()->GetTextureScale("_MainTex"), glm::vec2(2, 2));
  EXPECT_EQ(b.activeMaterial()->GetTextureOffset("_MainTex"), glm::vec2(0, 0)) << "others keep the shared one";
  // A texture name the material doesn't support is reported in the log.
  shared.SetTextureOffset("_BumpMap", {1, 1});
  EXPECT_EQ(w.log().CountContaining({"_BumpMap"}), 1);
}

TEST_F(RenderDataTest, MaterialMainTextureFromARenderTexture) {
  engine::Material m;
  m.SetMainTexture("textures/wood.png");
  // Held by a unique_ptr so that it can be freed below while the material still refers to it.
  auto view = std::make_unique<engine::RenderTexture>(256, 256, 24);
  m.SetMainTexture(view.get());
  EXPECT_EQ(m.mainTextureTarget(), view.get());
  EXPECT_TRUE(m.mainTexture.empty()) << "one main texture at a time";
  EXPECT_EQ(m.Clone()->mainTextureTarget(), view.get()) << "a renderer's own copy shows the same view";
  // The material doesn't own its target. It must notice that the texture is gone and not hand out
  // a dangling pointer.
  view.reset();
  EXPECT_EQ(m.mainTextureTarget(), nullptr) << "a freed render texture reads as none";
  m.SetMainTexture("textures/wood.png");
  EXPECT_EQ(m.mainTexture, "textures/wood.png");
}

TEST_F(RenderDataTest, LineRendererPositions) {
  auto& line = w.Make("Path").AddComponent<engine::LineRenderer>();
  line.SetPositionCount(3);
  line.SetPosition(2, {1, 2, 3});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(2), glm::vec3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(0), glm::vec3(0));
  // With three points the last index is 2, so this is one past the end and is logged.
  line.SetPosition(3, {9, 9, 9});
  EXPECT_EQ(w.log().CountContaining({"SetPosition(3)"}), 1);
  const auto* field = engine::LineRenderer::StaticType().FindField("positionCount");
  ASSERT_NE(field, nullptr);
  // Growing the line through its registered field must work like SetPositionCount and keep the
  // points already set.
  ASSERT_TRUE(field->SetValue(static_cast<engine::Object*>(&line), engine::Value(5)));
  EXPECT_EQ(line.positionCount(), 5);
  EXPECT_EQ(line.GetPosition(2), glm::vec3(1, 2, 3));
}

TEST_F(RenderDataTest, RenderTextureLimits) {
  struct Row {
    int w, h, depth;
    bool ok;
  };
  // Sides of 1 and 8192 are accepted, 0 and 8193 are not; depth 0 and 24 are accepted, 8 is not.
  // Each refused row breaks a single limit, so a failure points at one rule.
  for (Row r : {Row{256, 256, 24, true}, Row{1, 8192, 0, true}, Row{0, 64, 24, false}, Row{8193, 64, 24, false},
                Row{64, 64, 8, false}}) {
    engine::RenderTexture t(r.w, r.h, r.depth);
    EXPECT_EQ(t.Create(), r.ok) << r.w << "x" << r.h << " depth " << r.depth;
    EXPECT_EQ(t.IsCreated(), r.ok);
    // Also called after a failed Create(), where it must do no harm.
    t.Release();
    EXPECT_FALSE(t.IsCreated());
  }
}

TEST_F(RenderDataTest, QualityLevelsBringShadows) {
  // The settings are static and outlive a test, so it starts from the defaults and puts them back
  // at the end.
  engine::QualitySettings::ResetState();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  ASSERT_TRUE(engine::QualitySettings::SetQualityLevel(0));
  EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::Disable);
  // A level brings its own shadow setting, but a later call may override it without changing the
  // level.
  engine::QualitySettings::SetShadows(engine::ShadowQuality::HardOnly);
  EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::HardOnly);
  // Levels run from 0 to 2; a refused one leaves the current level as it was.
  EXPECT_FALSE(engine::QualitySettings::SetQualityLevel(3));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  engine::QualitySettings::ResetState();
}

TEST_F(RenderDataTest, LightFieldsAreRegistered) {
  auto& light = w.Make("Torch").AddComponent<engine::Light>();
  const auto& type = engine::Light::StaticType();
  auto* self = static_cast<engine::Object*>(&light);
  ASSERT_TRUE(type.FindField("intensity")->SetValue(self, engine::Value(2.5f)));
  ASSERT_TRUE(type.FindField("range")->SetValue(self, engine::Value(7.f)));
  // An enum field takes the name of its value as a string, as written in a scene.
  ASSERT_TRUE(type.FindField("type")->SetValue(self, engine::Value(std::string("Spot"))));
  EXPECT_FLOAT_EQ(light.intensity, 2.5f);
  EXPECT_FLOAT_EQ(light.range, 7.f);
  EXPECT_EQ(light.type, engine::LightType::Spot);
}

TEST_F(RenderDataTest, CameraClearFlagsAreSetByNameFromScenes) {
  auto& cam = w.Make("Overlay camera").AddComponent<engine::Camera>();
  EXPECT_EQ(cam.clearFlags, engine::CameraClearFlags::SolidColor) << "a new camera clears to its colour";
  const auto* field = engine::Camera::StaticType().FindField("clearFlags");
  ASSERT_NE(field, nullptr);
  auto* self = static_cast<engine::Object*>(&cam);
  // SolidColor, the default, comes last: the first write is then a real change, and the refused
  // name below has a known value to leave alone.
  const std::pair<const char*, engine::CameraClearFlags> names[] = {{"Depth", engine::CameraClearFlags::Depth},
                                                                     {"Nothing", engine::CameraClearFlags::Nothing},
                                                                     {"Skybox", engine::CameraClearFlags::Skybox},
                                                                     {"SolidColor", engine::CameraClearFlags::SolidColor}};
  for (const auto& [name, flags] : names) {
    ASSERT_TRUE(field->SetValue(self, engine::Value(std::string(name)))) << name;
    EXPECT_EQ(cam.clearFlags, flags) << name;
  }
  EXPECT_FALSE(field->SetValue(self, engine::Value(std::string("Sky")))) << "an unknown name is refused";
  EXPECT_EQ(cam.clearFlags, engine::CameraClearFlags::SolidColor) << "and changes nothing";
}

// Scene files set every field by name; the renderer takes the live settings of the active scene,
// else any live ones, else none (the defaults).
TEST_F(RenderDataTest, RenderSettingsComeFromTheActiveSceneAndScenesSetThemByName) {
  engine::LoadErrors errors;
  engine::Scene* loaded = engine::SceneLoader::LoadText(w.world(), R"(
objects:
  - name: Lighting
    components:
      - type: RenderSettings
        ambientLight: [0.1, 0.2, 0.3, 1]
        ambientIntensity: 0.5
        fog: true
        fogColor: [0.4, 0.5, 0.6, 1]
        fogDensity: 0.25
)", "lighting.scene.yaml", errors);
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  w.Step();
  ASSERT_EQ(loaded->rootCount(), 1u);
  auto* fromFile = loaded->GetRootGameObjects().front()->GetComponent<engine::RenderSettings>();
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->ambientLight, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_FLOAT_EQ(fromFile->ambientIntensity, 0.5f);
  EXPECT_TRUE(fromFile->fog);
  EXPECT_EQ(fromFile->fogColor, (engine::Color{0.4f, 0.5f, 0.6f, 1}));
  EXPECT_FLOAT_EQ(fromFile->fogDensity, 0.25f);

  // The loaded scene must not be the active one, or the checks below couldn't tell the active
  // scene's settings from any live ones.
  ASSERT_NE(&fromFile->gameObject().scene(), w->activeScene());
  EXPECT_EQ(engine::RenderSettings::Active(w.world()), fromFile) << "the only live one";
  auto& own = w.Make("Own lighting").AddComponent<engine::RenderSettings>();
  EXPECT_EQ(engine::RenderSettings::Active(w.world()), &own) << "the active scene's wins";
  // With the active scene's settings disabled, the search falls back to the other scene's.
  // Switching off that object as well leaves none, since a component on an inactive object isn't
  // live.
  own.SetEnabled(false);
  EXPECT_EQ(engine::RenderSettings::Active(w.world()), fromFile) << "a disabled one is not read";
  fromFile->gameObject().SetActive(false);
  EXPECT_EQ(engine::RenderSettings::Active(w.world()), nullptr) << "none live: the defaults";
}

}  // namespace
