/*
 * Builds a mesh for a floor and a wall through the navigation system, then spoils the cache file
 * on disk and builds again. A spoiled file must lead to a fresh bake whose route is as long as the
 * one measured on the good mesh. The file is named by the hash of the last build's inputs, so a
 * test builds once before it can ask for the path. Damaged files keep their old checksum, while
 * forged ones get a new one that matches.
 */
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"
#include "nav_fixture.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using nav_tests::NavTest;

// Stream buffer iterators copy raw bytes and skip no whitespace; a file that cannot be opened
// gives an empty vector.
std::vector<char> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// next Build() reads it.
void WriteAll(const std::filesystem::path& p, const std::vector<char>& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CacheTest : public NavTest {
 protected:
  CacheTest() {
    Floor();
    Wall();
  }
  // The query is static and takes no mesh, so it answers for the latest Build(). The two ends lie
  // on opposite sides of the wall; a mesh without the wall would give 10 m. EXPECT is used because
  // ASSERT cannot return from a function that has a result.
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
  // Exact equality is meant: a mesh loaded from the cache must not differ from the baked one even
  // by rounding.
  EXPECT_EQ(RouteLength(), length);
}

TEST_F(CacheTest, EveryInputChangesTheKey) {
  const std::uint64_t base = engine::NavBuildInput::Gather(w.world(), settings).Hash();
  engine::NavMeshBuildSettings wider = settings;
  wider.agentRadius = 0.6f;
  EXPECT_NE(engine::NavBuildInput::Gather(w.world(), wider).Hash(), base);
  w->Find("Wall")->transform().SetPosition({0.01f, 1, -4});
  EXPECT_NE(engine::NavBuildInput::Gather(w.world(), settings).Hash(), base);
  // Putting the wall back must bring back the first hash, so the key depends on present values and
  // not on past edits. It also leaves the area as the one difference in the next check.
  w->Find("Wall")->transform().SetPosition({0, 1, -4});
  EXPECT_EQ(engine::NavBuildInput::Gather(w.world(), settings).Hash(), base);
  w->Find("Wall")->GetComponent<engine::NavMeshSource>()->area = "Jump";
  EXPECT_NE(engine::NavBuildInput::Gather(w.world(), settings).Hash(), base);
}

// The foreign bytes serve the case that swaps in another file whole; the other cases edit the file
// in place.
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

  // Comes after the foreign build, so that the last input hash and the measured route belong to
  // the plain settings again.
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

// The first two cases flip one bit and keep the size. HeaderOnly keeps 20 bytes, fewer than the 32
// of kFileHeader, so even the header is cut short.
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

// Forged tiles: the payload is edited and the checksum recomputed, so only the tile's own checks
// stand between these files and Detour. Offsets follow Detour's tile header (ints from the start:
// magic, version, x, y, layer, user id, then the counts) and its polygon layout.
constexpr std::size_t kFileHeader = 32;
// The vertices follow this header within the payload, and the polygons follow the vertices.
constexpr std::size_t kTileHeader = 100;
// These count from the start of the payload; the helpers below add kFileHeader. Six 4-byte ints
// come before the polygon count, hence 24.
constexpr std::size_t kPolyCount = 24, kVertCount = 28, kMaxLinks = 32, kDetailTris = 44, kBvNodes = 48;
constexpr std::size_t kPolySize = 32;  // first link, 6 vertex and 6 neighbour indices, flags...

// Copying with memcpy avoids reading an int through a char pointer. There is no bounds check, so
// the file must reach past the offset.
std::int32_t GetInt(const std::vector<char>& f, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, f.data() + kFileHeader + at, sizeof v);
  return v;
}
void SetInt(std::vector<char>& f, std::size_t at, std::int32_t v) {
  std::memcpy(f.data() + kFileHeader + at, &v, sizeof v);
}
void SetShort(std::vector<char>& f, std::size_t at, std::uint16_t v) {
  std::memcpy(f.data() + kFileHeader + at, &v, sizeof v);
}
// A vertex is three floats, 12 bytes: with 10 vertices the first polygon starts at 100 + 120 =
// 220. The count is read from the file, so call this before forging it.
std::size_t FirstPoly(const std::vector<char>& f) {
  return kTileHeader + 12 * static_cast<std::size_t>(GetInt(f, kVertCount));
}
// The sum covers the payload alone and fills the last 8 bytes of the 32-byte file header. It must
// run after the last edit, or the checksum would reject the file before the tile checks see it.
void Reseal(std::vector<char>& f) {
  const auto* payload = reinterpret_cast<const std::uint8_t*>(f.data() + kFileHeader);
  const std::uint64_t sum = engine::NavMeshCache::Checksum(payload, f.size() - kFileHeader);
  std::memcpy(f.data() + 24, &sum, sizeof sum);
}

struct Forgery {
  const char* name;
  std::function<void(std::vector<char>& file)> apply;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Forgery& forgery, std::ostream* out) { *out << forgery.name; }

class ForgedCacheTest : public CacheTest, public ::testing::WithParamInterface<Forgery> {};

TEST_P(ForgedCacheTest, IsRefusedBeforeDetourReadsItAndRebuilt) {
  Build();
  const float length = RouteLength();
  const auto file = engine::NavMeshCache::FileFor(cacheDir, nav.lastInputHash());
  std::vector<char> bytes = ReadAll(file);
  GetParam().apply(bytes);
  Reseal(bytes);
  WriteAll(file, bytes);

  Build();
  EXPECT_FALSE(nav.lastBuildFromCache());
  EXPECT_EQ(RouteLength(), length);
  // The first build found no file to refuse, so the one message comes from the forged file.
  EXPECT_EQ(w.log().CountContaining({"not used", "tile is not sound"}), 1);
  Build();
  EXPECT_TRUE(nav.lastBuildFromCache()) << "the rebuild rewrote a good file";
}

// Within a polygon the first link takes 4 bytes, so vertex indices start at 4, neighbours at 16
// and flags at 28, which leaves the vertex count at byte 30.
INSTANTIATE_TEST_SUITE_P(
    Tiles, ForgedCacheTest,
    ::testing::Values(Forgery{"MillionPolygons", [](auto& f) { SetInt(f, kPolyCount, 1 << 20); }},
                      Forgery{"NegativeVertices", [](auto& f) { SetInt(f, kVertCount, -1); }},
                      Forgery{"MorePolygonsThanStored", [](auto& f) { SetInt(f, kPolyCount, GetInt(f, kPolyCount) + 1); }},
                      Forgery{"NoLinks", [](auto& f) { SetInt(f, kMaxLinks, 0); }},
                      Forgery{"HugeDetailTriangles", [](auto& f) { SetInt(f, kDetailTris, 0x7fffffff); }},
                      Forgery{"NegativeTreeNodes", [](auto& f) { SetInt(f, kBvNodes, -8); }},
                      Forgery{"VertexOutOfRange", [](auto& f) { SetShort(f, FirstPoly(f) + 4, 0xfff0); }},
                      Forgery{"NeighbourOutOfRange", [](auto& f) { SetShort(f, FirstPoly(f) + 16, 0x7000); }},
                      Forgery{"PolygonWithSevenVertices",
                              [](auto& f) { f[kFileHeader + FirstPoly(f) + 30] = 7; }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CacheTest, UnreadableOrOversizedCacheFilesAreRebuiltNotThrownOrReadWhole) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    const char* logged;
  };
  const Case cases[] = {
      {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, "not a regular file"},
      // Sparse: 4 GiB of size and no blocks; reading it whole would take 4 GiB of memory.
      {"a 4 GiB file",
       [](const auto& file) {
         // The file must exist before resize_file can grow it.
         std::ofstream(file, std::ios::binary) << "VKNM";
         std::filesystem::resize_file(file, std::uintmax_t{4} << 30);
       },
       "more than any bake makes"},
      {"a named pipe", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
  };
  Build();
  const float length = RouteLength();
  const auto file = engine::NavMeshCache::FileFor(cacheDir, nav.lastInputHash());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The build before may have left a file here, and neither the folder nor the pipe can be made
    // on a path in use.
    std::filesystem::remove_all(file);
    c.make(file);
    // The folder and the pipe log the same words, so each case counts only its own new message.
    const int before = w.log().CountContaining({c.logged});
    // Opening a pipe for reading normally waits for a writer, so the kind of file has to be
    // checked first or this would hang.
    ASSERT_NO_THROW(Build());
    EXPECT_FALSE(nav.lastBuildFromCache());
    EXPECT_EQ(RouteLength(), length);
    EXPECT_EQ(w.log().CountContaining({c.logged}), before + 1);
  }
}

TEST_F(CacheTest, AnUnwritableCacheFolderStillBuilds) {
  const auto blocker = cacheDir / "file";
  // The fixture removed this folder and no build has made it yet.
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
