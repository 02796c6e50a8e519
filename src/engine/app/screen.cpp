/*
 * Holds the surface's size and density in one shared state. Setters check their input completely
 * before storing it, so a refused call leaves the previous values readable.
 */
#include "engine/app/screen.h"

#include "engine/core/log.h"

#include <cmath>

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

bool Screen::SetResolution(int width, int height) {
  // Both sides are checked before either is stored: 1920 by 0 changes neither.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    Log::Error("Screen::SetResolution({}, {}): each side must be 1..{} pixels", width, height,
               kMaxSide);
    return false;
  }
  State().width = width;
  State().height = height;
  return true;
}

float Screen::dpi() { return State().dpi; }

bool Screen::SetDpi(float dotsPerInch) {
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0.0f) {
    Log::Error("Screen::SetDpi({}): must be a positive number", dotsPerInch);
    return false;
  }
  State().dpi = dotsPerInch;
  return true;
}

void Screen::ResetState() { State() = ScreenState{}; }

}  // namespace engine
