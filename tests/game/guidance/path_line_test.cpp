/*
 * Checks the guide lines that lead a player over a navigation mesh: a creator that redraws two
 * lines frame by frame from the ground under the player to a target, and a map component that
 * draws its two lines when DoUpdate() is given both ends. The scenes share one house in which a
 * wall forces a detour and an island cannot be reached. The creator's results appear only after a
 * Step(), while the map's are there when the call returns. Navigation area names outlive a test,
 * so the map tests settle the name before loading their scene.
 */
#include "game/guidance/map_navigation.h"
#include "game/guidance/map_path_creator.h"

#include "engine/nav/nav_mesh.h"
#include "engine/render/line_renderer.h"
#include "guidance_world.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using guidance_testing::GuidanceWorld;
using vesk::MapNavigation;
using vesk::mapPathCreator;

// A 20 m floor (top at y = 0) split by a wall along z from -10 to 2 at x = 0, an island the
// floor cannot reach, the player at (-5, 1, -5) and the target beyond the wall at (5, 0, -5).
constexpr const char* kHouse = R"(
  - name: Nav
    components: [{type: NavMeshSurface}]
    children:
      - name: Floor
        transform: {position: [0, -0.1, 0]}
        components: [{type: BoxCollider, size: [20, 0.2, 20]}, {type: NavMeshSource}]
      - name: Wall
        transform: {position: [0, 1, -4]}
        components: [{type: BoxCollider, size: [0.4, 2, 12]}, {type: NavMeshSource}]
      - name: Island
        transform: {position: [30, -0.1, 0]}
        components: [{type: BoxCollider, size: [4, 0.2, 4]}, {type: NavMeshSource}]
  - name: Player
    tag: Player
    transform: {position: [-5, 1, -5]}
  - name: Target
    transform: {position: [5, 0, -5]}
)";
// The two offsets differ in height, so a mix-up between the lines would be noticed. The ray length
// of 5 reaches the floor from the player's height of 1 but not from 40, which the tests about
// missing ground rely on.
constexpr const char* kPathLine = R"(
  - name: PathLine
    components:
      - type: mapPathCreator
        lineRenderer: ./Guide
        onRoadLineRenderer: ./Road
        lineOffset: [0, 1, 0]
        RoadlineOffset: [0, 0.05, 0]
        endTransform: /Target
        rayCastDistance: 5
        _LayerMask: -1
    children:
      - name: Guide
        components: [{type: LineRenderer}]
      - name: Road
        components: [{type: LineRenderer}]
)";

class PathLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Load(std::string("objects:") + kHouse + kPathLine);
    creator = &g.Get<mapPathCreator>("/PathLine");
    guide = &g.Get<engine::LineRenderer>("/PathLine/Guide");
    road = &g.Get<engine::LineRenderer>("/PathLine/Road");
    player = &g.Find("/Player").transform();
    target = &g.Find("/Target").transform();
    // The lines are drawn by the frame, so one has to pass before a test can look at them.
    g.Step();
  }
  // Ignores height, since the player stands at y = 1 and the guide is raised by 1 above the mesh.
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

  GuidanceWorld g;
  mapPathCreator* creator = nullptr;
  engine::LineRenderer* guide = nullptr;
  engine::LineRenderer* road = nullptr;
  engine::Transform* player = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(PathLineTest, DrawsTheWayRoundTheWallAtBothOffsets) {
  const std::vector<glm::vec3>& corners = creator->Drawpath.corners();
  // The straight way between (-5, -5) and (5, -5) would cross the wall, so there must be a start,
  // an end and at least one turn.
  ASSERT_GE(corners.size(), 3u) << "round the end of the wall";
  // wayPoint holds the corners without an offset; the offsets go only into what the renderers get.
  EXPECT_EQ(creator->wayPoint, corners);
  ASSERT_EQ(guide->positionCount(), static_cast<int>(corners.size()));
  ASSERT_EQ(road->positionCount(), static_cast<int>(corners.size()));
  for (std::size_t j = 0; j < corners.size(); ++j) {
    EXPECT_EQ(guide->GetPosition(static_cast<int>(j)), corners[j] + glm::vec3(0, 1, 0));
    EXPECT_EQ(road->GetPosition(static_cast<int>(j)), corners[j] + glm::vec3(0, 0.05f, 0));
  }
  EXPECT_LT(Flat(corners.front(), player->position()), 0.01f) << "starts under the player";
  EXPECT_LT(Flat(corners.back(), target->position()), 0.01f);
  // The wall runs to the floor's edge at z = -10, so the only opening is past its other end at z =
  // 2.
  EXPECT_GT(corners[1].z, 2.f);
  EXPECT_EQ(g.Find("/PathLine").GetComponent<mapPathCreator>(), mapPathCreator::Instance());
}

TEST_F(PathLineTest, TheLineIsRebuiltEveryFrameFromUnderThePlayerAndStaysPutWhileTheyStand) {
  // A copy and not a reference, because later frames rewrite the renderer's list.
  const std::vector<glm::vec3> before = guide->positions;
  g.Step(3);
  EXPECT_EQ(guide->positions, before) << "the start does not wander";
  player->SetPosition({-3.f, 1.f, 6.f});
  g.Step();
  EXPECT_LT(Flat(guide->GetPosition(0), player->position()), 0.01f);
  EXPECT_NE(guide->positions, before);
  // Only the target moves this time, so the end of the line has to follow on its own.
  target->SetPosition({-3.f, 0.f, -8.f});
  g.Step();
  EXPECT_LT(Flat(guide->positions.back(), target->position()), 0.01f);
}

TEST_F(PathLineTest, HidingEmptiesBothLinesUntilATargetIsSetAgain) {
  const int drawn = guide->positionCount();
  creator->HideLine();
  EXPECT_EQ(guide->positionCount(), drawn) << "emptied by the frame, not by the call";
  g.Step();
  EXPECT_EQ(guide->positionCount(), 0);
  EXPECT_EQ(road->positionCount(), 0);
  // Giving a target is enough to bring the lines back; HideLine() leaves no separate switch to
  // reset.
  creator->endTransform = target;
  g.Step();
  EXPECT_GE(guide->positionCount(), 3);
  // Clearing the target by hand has the same effect as HideLine().
  creator->endTransform = nullptr;
  g.Step();
  EXPECT_EQ(road->positionCount(), 0);
}

TEST_F(PathLineTest, WithoutAWayTheLinesKeepWhatTheyShowed) {
  // Taken once and compared in both cases, as neither may change the lines.
  const std::vector<glm::vec3> before = guide->positions;
  struct Case {
    const char* what;
    glm::vec3 target;
  };
  const Case cases[] = {
      {"a single corner: the target stands at the start", {-5.f, 0.f, -5.f}},
      {"no mesh near the target", {200.f, 0.f, 200.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target->SetPosition(c.target);
    g.Step();
    // Fewer than two corners cannot form a line, so the frame leaves both renderers alone instead
    // of emptying them.
    EXPECT_LT(creator->Drawpath.corners().size(), 2u);
    EXPECT_EQ(guide->positions, before);
    EXPECT_EQ(road->positionCount(), static_cast<int>(before.size()));
  }
}

TEST_F(PathLineTest, APartialPathIsDrawnAsFarAsItGoes) {
  // The floor ends at x = 10 and the island starts at x = 28, so the path can only run up to the
  // gap.
  target->SetPosition({30.f, 0.f, 0.f});  // the island
  g.Step();
  EXPECT_EQ(creator->Drawpath.status(), engine::NavMeshPathStatus::Partial);
  ASSERT_GE(guide->positionCount(), 2);
  // The window from 8.5 to 10.5 leaves room for the mesh to stop somewhat short of the floor's
  // edge at x = 10.
  EXPECT_LT(guide->positions.back().x, 10.5f) << "ends at the floor's edge nearest the island";
  EXPECT_GT(guide->positions.back().x, 8.5f);
}

TEST_F(PathLineTest, WithNoGroundUnderThePlayerTheLastStartIsKept) {
  const glm::vec3 start = creator->StartTransform;
  player->SetPosition({5.f, 40.f, 5.f});  // far above the floor, out of the ray's reach
  g.Step(2);
  EXPECT_EQ(creator->StartTransform, start);
  EXPECT_LT(Flat(guide->GetPosition(0), start), 0.01f);
}

// Written without the fixture, whose SetUp() already runs a frame with ground under the player;
// here the player has to be moved away before the first frame.
TEST(PathLine, BeforeAnyGroundTheStartIsTheOriginAndASecondCreatorRemovesItself) {
  GuidanceWorld g;
  g.Load(std::string("objects:") + kHouse + kPathLine);
  g.Find("/Player").transform().SetPosition({5.f, 40.f, 5.f});
  g.Step();
  EXPECT_EQ(g.Get<mapPathCreator>("/PathLine").StartTransform, glm::vec3(0.f));
  // Loaded beside the first scene, which stays, so the second creator meets an existing instance.
  g.Load(R"(objects:
  - name: Another
    components: [{type: mapPathCreator}]
)");
  g.Step();
  EXPECT_EQ(g.world.Find("/Another"), nullptr);
  EXPECT_EQ(mapPathCreator::Instance(), &g.Get<mapPathCreator>("/PathLine"));
}

TEST_F(PathLineTest, RandomSamplesLieOnTheMeshWithinTheRadius) {
  const glm::vec3 ground{-5.f, 0.f, 6.f};
  // The points are random, so many are drawn. The centre lies on the floor, so each search has a
  // mesh to find.
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 p = creator->RandomNavSphere(ground, 15.f, engine::NavMesh::kAllAreas);
    ASSERT_TRUE(std::isfinite(p.x));
    // The limit is twice the radius passed in, so a result may be up to 30 from the centre. The
    // next two checks hold x and z within the floor's half size of 10.
    EXPECT_LE(glm::distance(p, ground), 2.f * 15.f);
    EXPECT_LE(std::abs(p.x), 10.f);
    EXPECT_LE(std::abs(p.z), 10.f);
  }
  // Nothing walkable lies within 15 of this centre. The failed search shows as infinity in the
  // result, so a caller has to test the point before using it.
  const glm::vec3 lost = creator->RandomNavSphere({200.f, 0.f, 200.f}, 15.f, engine::NavMesh::kAllAreas);
  EXPECT_EQ(lost.x, std::numeric_limits<float>::infinity());
  EXPECT_EQ(lost.y, std::numeric_limits<float>::infinity());
}

// ---- map route

class MapRouteTest : public ::testing::Test {
 protected:
  // Called by each test and not from SetUp(), because the area name has to be defined or removed
  // before the scene is loaded. No frame is run here; the tests drive the map through DoUpdate().
  void Load(bool withArea) {
    // Each scene fragment starts with a line break and the same indent, so the pieces can be
    // joined straight after the "objects:" key.
    std::string scene = std::string("objects:") + kHouse;
    if (withArea) {
      // The map's corridor: the strip north of the wall, z from 2 to 10.
      scene += R"(
  - name: Corridor
    components: [{type: NavArea, area: MapNavigationStatic, center: [0, 0, 6], size: [20, 2, 8]}]
)";
    }
    scene += R"(
  - name: Map
    components:
      - {type: MapNavigation, lineRenderer: ./MapLine, PathLineRenderer: ./PathLine, PathDrawOffset: 0.5}
    children:
      - name: MapLine
        components: [{type: LineRenderer}]
      - name: PathLine
        components: [{type: LineRenderer}]
)";
    g.Load(scene);
    map = &g.Get<MapNavigation>("/Map");
    mapLine = &g.Get<engine::LineRenderer>("/Map/MapLine");
    pathLine = &g.Get<engine::LineRenderer>("/Map/PathLine");
  }
  GuidanceWorld g;
  MapNavigation* map = nullptr;
  engine::LineRenderer* mapLine = nullptr;
  engine::LineRenderer* pathLine = nullptr;
};

TEST_F(MapRouteTest, TheMapLineStaysInItsAreaAtItsHeightAndThePathLineAtItsOwn) {
  // The name must exist before the scene loads: the map's mask is expected to be set right after
  // loading, and the corridor refers to the area by name.
  ASSERT_TRUE(engine::NavMesh::DefineArea(5, MapNavigation::kAreaName));
  Load(true);
  // The mask has one bit per area index, so area 5 gives 32.
  EXPECT_EQ(map->MapNavigationStatic, 1 << 5);
  EXPECT_EQ(map->MiniMapOffset, -115.f);
  map->DoUpdate({-6.f, 0.f, 8.f}, {6.f, 0.f, 8.f});
  ASSERT_GE(mapLine->positionCount(), 2);
  for (const glm::vec3& p : mapLine->positions) {
    EXPECT_EQ(p.y, -115.f);
    EXPECT_GE(p.z, 2.f - 0.01f) << "inside the corridor";
  }
  // Unlike the creator, the map stores its way points with the height already applied, so they
  // equal what is drawn.
  EXPECT_EQ(map->wayPoint, mapLine->positions);
  ASSERT_GE(pathLine->positionCount(), 2);
  for (const glm::vec3& p : pathLine->positions) EXPECT_EQ(p.y, 0.5f);
  EXPECT_EQ(map->wayPointPath, pathLine->positions);

  // From outside the corridor the map line finds no way and keeps its points.
  const std::vector<glm::vec3> kept = mapLine->positions;
  map->DoUpdate({-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f});
  EXPECT_EQ(mapLine->positions, kept);
  // The stored way is cleared although the line is kept, so after a failed search wayPoint no
  // longer mirrors the renderer.
  EXPECT_TRUE(map->wayPoint.empty());
  // The path line is not bound to the corridor and still goes round the wall, which takes at least
  // one turn.
  EXPECT_GE(pathLine->positionCount(), 3);

  // Empties both lines within the call, with no frame needed, unlike the creator's HideLine().
  map->HideLine();
  EXPECT_EQ(mapLine->positionCount(), 0);
  EXPECT_EQ(pathLine->positionCount(), 0);
}

TEST_F(MapRouteTest, WithoutTheAreaThereIsNoMapLineAndOneError) {
  // Names are kept for the whole run; take it away for this case.
  const int area = engine::NavMesh::GetAreaFromName(MapNavigation::kAreaName);
  // Giving the index another name makes the lookup fail. The index is negative when the name has
  // not been defined yet, and then there is nothing to take away. The other map test defines the
  // name itself, so the two can run in either order.
  if (area >= 0) (void)engine::NavMesh::DefineArea(area, "Unused " + std::to_string(area));
  Load(false);
  EXPECT_EQ(map->MapNavigationStatic, 0);
  EXPECT_EQ(g.log.errors().size(), 1u);
  // A mask without bits matches no area, so the map line finds no way. The path line is unaffected
  // and draws the straight stretch with its two ends.
  map->DoUpdate({-6.f, 0.f, 8.f}, {6.f, 0.f, 8.f});
  EXPECT_EQ(mapLine->positionCount(), 0);
  EXPECT_EQ(pathLine->positionCount(), 2);
}

}  // namespace
