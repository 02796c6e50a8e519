/*
 * Requested state is compared with the value last sent; on a difference the GL call is made, the
 * value stored and stateChanges raised. Ids and modes start as markers such as ~0u or -1, so that
 * first requests get through. Draws use whatever state was set before them, while Clear may change
 * the write masks itself. This works only while the cached state changes through here: code that
 * calls GL directly must put back what it changed, as Framebuffer::Create does, or be followed by
 * Invalidate.
 */
#include "engine/gpu/device.h"

#include "engine/gpu/gl_check.h"

#include <epoxy/gl.h>
#include <ctime>

namespace engine::gpu {
namespace {
// Reads the calling thread's own CPU clock, which stands still while the thread sleeps or is
// blocked. For example, 2 s and 500000 ns give 2000.5 ms.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

void Device::Finish() { glFinish(); }

// Makes no GL calls: the cached values go back to their unknown markers, so later setters send
// their state again. The counters are carried across because assigning a new Device would zero the
// frame's totals.
void Device::Invalidate() {
  const FrameCounters keep = counters_;
  *this = Device();
  counters_ = keep;
}

void Device::UseProgram(unsigned program) {
  if (program == program_) return;
  glUseProgram(program);
  program_ = program;
  ++counters_.programBinds;
  ++counters_.stateChanges;
}

void Device::BindTexture(int unit, unsigned texture) {
  // Zero is a real binding (no texture), so the zero-initialised array can't mean unknown. The
  // first call after construction or Invalidate fills it with ~0u, which makes even a bind of 0
  // reach GL.
  if (!texturesKnown_) {
    for (unsigned& t : textures_) t = ~0u;
    texturesKnown_ = true;
  }
  // A unit outside 0 to 15 is dropped silently, which also keeps the array index in range.
  if (unit < 0 || unit >= 16 || textures_[unit] == texture) return;
  // glBindTexture acts on the active unit, so the unit has to be switched first.
  if (activeUnit_ != unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  textures_[unit] = texture;
  ++counters_.textureBinds;
  ++counters_.stateChanges;
}

void Device::BindVertexArray(unsigned vao) {
  if (vao == vao_) return;
  glBindVertexArray(vao);
  vao_ = vao;
  ++counters_.stateChanges;
}

void Device::BindFramebuffer(unsigned framebuffer) {
  if (framebuffer == framebuffer_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  framebuffer_ = framebuffer;
  ++counters_.stateChanges;
}

void Device::SetViewport(const Rect& r) {
  if (r == viewport_) return;
  glViewport(r.x, r.y, r.width, r.height);
  viewport_ = r;
  ++counters_.stateChanges;
}

void Device::SetScissor(const Rect& r) {
  if (r == scissor_) return;
  if (r.width <= 0 || r.height <= 0) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    // A stored size of zero or less means the test is off or its state unknown, so it is enabled
    // here. Moving from one non-empty rectangle to another needs only glScissor.
    if (scissor_.width <= 0 || scissor_.height <= 0) glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
  }
  scissor_ = r;
  ++counters_.stateChanges;
}

void Device::SetBlend(BlendMode mode) {
  if (static_cast<int>(mode) == blend_) return;
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE so that coverage builds up in the target: 0.5 over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where SRC_ALPHA would give 0.5.
    if (mode == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFunc(GL_ONE, GL_ONE);
  }
  blend_ = static_cast<int>(mode);
  ++counters_.stateChanges;
}

void Device::SetDepth(DepthMode mode) {
  if (static_cast<int>(mode) == depth_) return;
  if (mode == DepthMode::Off) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a later pass over the same geometry, at equal depth, still draw.
    glDepthFunc(GL_LEQUAL);
  }
  glDepthMask(mode == DepthMode::TestWrite ? GL_TRUE : GL_FALSE);
  depth_ = static_cast<int>(mode);
  ++counters_.stateChanges;
}

void Device::SetCull(CullMode mode) {
  if (static_cast<int>(mode) == cull_) return;
  if (mode == CullMode::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  cull_ = static_cast<int>(mode);
  ++counters_.stateChanges;
}

void Device::SetColorWrite(bool on) {
  if (static_cast<int>(on) == colorWrite_) return;
  const GLboolean v = on ? GL_TRUE : GL_FALSE;
  glColorMask(v, v, v, v);
  colorWrite_ = on;
  ++counters_.stateChanges;
}

void Device::SetFrontFaceClockwise(bool clockwise) {
  if (static_cast<int>(clockwise) == frontCw_) return;
  glFrontFace(clockwise ? GL_CW : GL_CCW);
  frontCw_ = clockwise;
  ++counters_.stateChanges;
}

void Device::SetDepthBias(float factor, float units) {
  if (factor == bias_[0] && units == bias_[1]) return;
  if (factor == 0 && units == 0) {
    glDisable(GL_POLYGON_OFFSET_FILL);
  } else {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(factor, units);
  }
  bias_[0] = factor;
  bias_[1] = units;
  ++counters_.stateChanges;
}

// glClear obeys the write masks, so they are opened first for the buffers being cleared. The
// scissor rectangle is left as it is and limits the clear too.
void Device::Clear(float r, float g, float b, float a, bool color, bool depth) {
  GLbitfield bits = 0;
  if (color) {
    SetColorWrite(true);
    glClearColor(r, g, b, a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // The mask is forced on behind SetDepth's back, so the cached mode is marked unknown and the
    // next SetDepth sends its full state.
    if (depth_ != static_cast<int>(DepthMode::TestWrite)) glDepthMask(GL_TRUE), depth_ = -1;
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  glClear(bits);
  VESK_GL_CHECK("glClear");
}

// The offset counts bytes into the bound index buffer: starting at index 6 means passing 24, as
// indices take 4 bytes. Counts of zero or less draw nothing and leave the counters alone.
void Device::DrawIndexed(int indexCount, int instances, std::size_t firstIndexByte) {
  if (indexCount <= 0 || instances <= 0) return;
  const void* offset = reinterpret_cast<const void*>(firstIndexByte);
  const double started = ThreadCpuMilliseconds();
  if (instances == 1) glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
  else glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset, instances);
  // In debug builds this check falls inside the timed span, so its cost is part of
  // drawCallCpuMilliseconds.
  VESK_GL_CHECK("glDrawElements");
  counters_.drawCallCpuMilliseconds += ThreadCpuMilliseconds() - started;
  ++counters_.drawCalls;
  // 36 indices with 10 instances add 12 * 10 = 120. Both factors are widened first so that the
  // product can't overflow an int.
  counters_.triangles += static_cast<std::uint64_t>(indexCount / 3) * static_cast<std::uint64_t>(instances);
}

void Device::DrawTriangles(int firstVertex, int vertexCount) {
  if (vertexCount <= 0) return;
  const double started = ThreadCpuMilliseconds();
  glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
  VESK_GL_CHECK("glDrawArrays");
  counters_.drawCallCpuMilliseconds += ThreadCpuMilliseconds() - started;
  ++counters_.drawCalls;
  counters_.triangles += static_cast<std::uint64_t>(vertexCount / 3);
}

}  // namespace engine::gpu
