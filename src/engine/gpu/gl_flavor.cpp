/*
 * Answers questions about the context from one global that starts as Core33, so on ES SetFlavor
 * has to run before shaders are compiled.
 */
#include "engine/gpu/gl_flavor.h"

#include <epoxy/gl.h>

#include <string>

namespace engine::gpu {
namespace {
GlFlavor gFlavor = GlFlavor::Core33;
}

GlFlavor GlInfo::flavor() { return gFlavor; }
void GlInfo::SetFlavor(GlFlavor flavor) { gFlavor = flavor; }
const char* GlInfo::versionLine() { return isEs() ? "#version 300 es" : "#version 330 core"; }

bool GlInfo::floatColorTargets() {
  return !isEs() || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
}

// The text lives in a static string: the returned pointer holds until the next call, which
// rebuilds it.
const char* GlInfo::description() {
  static std::string text;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  text = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  return text.c_str();
}

}  // namespace engine::gpu
