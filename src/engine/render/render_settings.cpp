#include "engine/render/render_settings.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
  Color ambient{0.2f, 0.2f, 0.2f, 1.f};
  bool fog = false;
  Color fogColor{0.05f, 0.05f, 0.06f, 1.f};
  float fogDensity = 0.05f;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = std::max(d, 0.f); }
void RenderSettings::ResetState() { S() = State{}; }

}  // namespace engine
