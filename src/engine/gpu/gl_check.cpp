/*
 * Drains GL's error flags in a loop, since several can be pending, and remembers reported pairs
 * for the whole run so that repeats stay quiet.
 */
#include "engine/gpu/gl_check.h"

#include "engine/core/log.h"

#include <epoxy/gl.h>

#include <set>
#include <string>
#include <utility>

namespace engine::gpu {

bool CheckGl(const char* call) {
  static std::set<std::pair<std::string, unsigned>> reported;
  bool clean = true;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    clean = false;
    if (reported.emplace(call, e).second) Log::Error("GL error 0x{:04x} in {}", e, call);
  }
  return clean;
}

}  // namespace engine::gpu
