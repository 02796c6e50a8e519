#pragma once
// A GL context without a display for drawing tests: SDL's offscreen driver on Mesa. One window
// per test; pictures are kept under the build's test-pictures/ for a person to look at.
#include "engine/app/screen.h"
#include "engine/gpu/image_file.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "support/render_scenes.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testing_support {

inline std::unique_ptr<engine::Window> OpenOffscreen(int w, int h, bool gles = false) {
  engine::WindowOptions o;
  o.width = w;
  o.height = h;
  o.offscreen = true;
  o.gles = gles;
  std::string error;
  auto win = engine::Window::Open(o, error);
  EXPECT_TRUE(win) << error;
  return win;
}

inline void KeepPicture(const engine::gpu::Image& img, const std::string& name) {
  EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_TEST_PICTURES_DIR) + "/" + name + ".png", img));
}

struct OffscreenFrame {
  engine::gpu::Image image;
  engine::RenderStats stats;  // of the last frame
};

// Two frames of what `build` adds, seen by a camera at the origin looking down +z over black with
// no ambient light, drawn offscreen at w x h and kept as `picture`. `after` looks at the scene
// while its world still stands. An empty frame when no window opens.
inline OffscreenFrame DrawFromOrigin(int w, int h, const std::function<void(engine::World&, RenderScene&)>& build,
                                     const std::string& picture,
                                     const std::function<void(RenderScene&)>& after = {}) {
  OffscreenFrame out;
  auto window = OpenOffscreen(w, h);
  if (!window) return out;
  {
    TestWorld tw(0.02);
    RenderScene scene;
    scene.camera = &AddCamera(tw.world(), {0, 0, 0}, {0, 0, 1});
    scene.settings = &AddRenderSettings(tw.world(), {0, 0, 0, 1});
    build(tw.world(), scene);
    auto& renderer = tw->AddSystem<engine::Renderer>();
    EXPECT_TRUE(renderer.programsReady());
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    tw.Step(2);
    out.image = renderer.ReadScreen();
    out.stats = renderer.stats();
    if (after) after(scene);
    EXPECT_TRUE(tw.log().errors().empty()) << tw.log().errors().front();
  }
  KeepPicture(out.image, picture);
  return out;
}

}  // namespace testing_support
