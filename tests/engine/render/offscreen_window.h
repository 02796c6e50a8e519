#pragma once
// A GL context without a display for drawing tests: SDL's offscreen driver on Mesa. One window
// per test; pictures are kept under the build's test-pictures/ for a person to look at.
#include "engine/app/screen.h"
#include "engine/gpu/image_file.h"
#include "engine/window/window.h"

#include <gtest/gtest.h>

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

}  // namespace testing_support
