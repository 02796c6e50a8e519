#pragma once
// The size and density of the game's drawing surface: the window, or the headless default.
// The window layer reports changes here; game code reads them. Main thread only.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;  // pixels, headless
  static constexpr int kDefaultHeight = 720;  // pixels, headless
  static constexpr int kMaxSide = 16384;      // pixels
  static constexpr float kDefaultDpi = 96.0f;

  [[nodiscard]] static int width();   // pixels
  [[nodiscard]] static int height();  // pixels
  // [Limit: 1..kMaxSide on each side] Returns false (logged, size unchanged) outside it.
  [[nodiscard]] static bool SetResolution(int width, int height);

  // Dots per inch of the display; kDefaultDpi when unknown.
  [[nodiscard]] static float dpi();
  // [Limit: > 0 and finite] Returns false (logged, unchanged) otherwise.
  [[nodiscard]] static bool SetDpi(float dotsPerInch);

  // Back to the headless defaults (tests).
  static void ResetState();
};

}  // namespace engine
