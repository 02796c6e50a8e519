#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"
#include "nav_fixture.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using nav_tests::NavTest;

std::vector<char> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::filesystem::path& p, const std::vector<char>& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CacheTest : public NavTest {
 protected:
  CacheTest() {
    Floor();
    Wall();
  }
  float RouteLength() {
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, engine::NavMesh::kAllAreas, path));
    return path.length();
  }
};

TEST_F(CacheTest, TheSameInputsLoadFromDiskAndGiveTheSameMesh) {
  Build();
  EXPECT_FALSE(nav.lastBuildFromCache());
  const std::uint64_t hash = nav.lastInputHash();
  ASSERT_TRUE(std::filesystem::exists(engine::NavMeshCache::FileFor(cacheDir, hash)));
  const int polygons = nav.mesh()->polygonCount();
  const float length = RouteLength();

  Build();
  EXPECT_TRUE(nav.lastBuildFromCache());
  EXPECT_EQ(nav.lastInputHash(), hash);
  EXPECT_EQ(nav.mesh()->polygonCount(), polygons);
  EXPECT_EQ(RouteLength(), length);
}

TEST_F(CacheTest, EveryInputChangesTheKey) {
  const std::uint64_t base = engine::NavBuildInput::Gather(w.world(), settings).Hash();
  engine::NavMeshBuildSettings wider = settings;
  wider.agentRadius = 0.6f;
  EXPECT_NE(engine::NavBuildInput::Gather(w.world(), wider).Hash(), base);
  w->Find("Wall")->transform().SetPosition({0.01f, 1, -4});
  EXPECT_NE(engine::NavBuildInput::Gather(w.world(), settings).Hash(), base);
  w->Find("Wall")->transform().SetPosition({0, 1, -4});
  EXPECT_EQ(engine::NavBuildInput::Gather(w.world(), settings).Hash(), base);
  w->Find("Wall")->GetComponent<engine::NavMeshSource>()->area = "Jump";
  EXPECT_NE(engine::NavBuildInput::Gather(w.world(), settings).Hash(), base);
}

struct Damage {
  const char* name;
  std::function<void(std::vector<char>& file, const std::vector<char>& foreign)> apply;
};

class DamagedCacheTest : public CacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsRebuiltNeverTrusted) {
  // A file made from other inputs, to pass off as this one.
  engine::NavMeshBuildSettings other = settings;
  other.agentRadius = 0.8f;
  ASSERT_TRUE(nav.Build(w.world(), other));
  const std::vector<char> foreign = ReadAll(engine::NavMeshCache::FileFor(cacheDir, nav.lastInputHash()));

  Build();
  const float length = RouteLength();
  const auto file = engine::NavMeshCache::FileFor(cacheDir, nav.lastInputHash());
  std::vector<char> bytes = ReadAll(file);
  GetParam().apply(bytes, foreign);
  WriteAll(file, bytes);

  Build();
  EXPECT_FALSE(nav.lastBuildFromCache());
  EXPECT_EQ(RouteLength(), length);
  Build();  // the rebuild rewrote a good file
  EXPECT_TRUE(nav.lastBuildFromCache());
  EXPECT_TRUE(w.log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedCacheTest,
                         ::testing::Values(Damage{"FlippedPayloadByte",
                                                  [](auto& f, auto&) { f[f.size() / 2] ^= 0x40; }},
                                           Damage{"FlippedHeaderByte", [](auto& f, auto&) { f[9] ^= 0x01; }},
                                           Damage{"Truncated", [](auto& f, auto&) { f.resize(f.size() - 7); }},
                                           Damage{"HeaderOnly", [](auto& f, auto&) { f.resize(20); }},
                                           Damage{"Empty", [](auto& f, auto&) { f.clear(); }},
                                           Damage{"WrongMagic", [](auto& f, auto&) { f[0] = 'X'; }},
                                           Damage{"AnotherInputsFile", [](auto& f, auto& foreign) { f = foreign; }}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CacheTest, AnUnwritableCacheFolderStillBuilds) {
  const auto blocker = cacheDir / "file";
  std::filesystem::create_directories(cacheDir);
  std::ofstream(blocker) << "x";
  nav.SetCacheDirectory(blocker / "sub");  // a folder under a file cannot exist
  Build();
  EXPECT_EQ(w.log().CountContaining({"cannot write the cache"}), 1);
  nav.SetCacheDirectory({});
  Build();
  EXPECT_FALSE(nav.lastBuildFromCache());
}

}  // namespace
