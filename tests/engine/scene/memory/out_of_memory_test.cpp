// Running out of memory while a scene loads fails that load like a bad file: an error, nothing
// of the new scene left, the running scene untouched, the process alive. The global allocator
// here fails exactly one allocation on request, at each point of a load in turn.
#include "engine/scene/scene_loader.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; negative: none fails.
std::atomic<long> gCountdown{-1};

void* Allocate(std::size_t n) {
  if (gCountdown.load(std::memory_order_relaxed) >= 0 && gCountdown.fetch_sub(1) == 0) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace scene_test {
namespace {

constexpr const char* kScene =
    "objects:\n"
    "  - name: X\n"
    "    components: [{type: Probe, label: \"first\"}]\n"
    "    children:\n"
    "      - name: XA\n"
    "        components: [{type: Probe, other: /Y}]\n"
    "  - name: Y\n"
    "    transform: {position: [1, 2, 3]}\n"
    "    components: [{type: Probe, label: \"second\"}]\n";

// The load with the `n`-th allocation failing (negative: none); its scene is unloaded again.
engine::Scene* LoadFailingAt(SceneWorld& sw, long n, engine::LoadErrors& errors) {
  gCountdown = n;
  engine::Scene* scene = nullptr;
  try {
    scene = engine::SceneLoader::LoadText(sw.w.world(), kScene, "big.scene.yaml", errors);
  } catch (const std::bad_alloc&) {
    ADD_FAILURE() << "the allocation failure escaped the load";
    errors.push_back({});
  }
  gCountdown = -1;
  return scene;
}

TEST(SceneOutOfMemory, AnAllocationFailingAnywhereInALoadFailsOnlyThatLoad) {
  long total = 0;
  {
    SceneWorld sw;
    engine::LoadErrors errors;
    gCountdown = 1L << 40;
    ASSERT_TRUE(engine::SceneLoader::LoadText(sw.w.world(), kScene, "big.scene.yaml", errors)) << Describe(errors);
    total = (1L << 40) - gCountdown.exchange(-1);
  }
  ASSERT_GT(total, 10);
  int failed = 0;
  for (long n = 0; n < total; n += std::max(1L, total / 150)) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total));
    SceneWorld sw;
    engine::GameObject& keep = sw.w.Make("Keep");
    keep.AddComponent<Probe>();
    sw.w.Step();
    const std::size_t scenes = sw.w->scenes().size();
    engine::LoadErrors errors;
    engine::Scene* scene = LoadFailingAt(sw, n, errors);
    if (scene) {
      sw.w->UnloadScene(*scene);  // the failure fell where it is logged and play goes on
    } else {
      ++failed;
      ASSERT_FALSE(errors.empty());
    }
    sw.w.Step();
    EXPECT_EQ(sw.w->scenes().size(), scenes);
    EXPECT_EQ(sw.w->Find("X"), nullptr);
    EXPECT_TRUE(keep.activeInHierarchy());
    // And the next load, with memory to spare, works.
    engine::LoadErrors again;
    EXPECT_TRUE(LoadFailingAt(sw, -1, again)) << Describe(again);
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace scene_test
