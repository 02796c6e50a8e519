/*
 * Builds off-screen targets and reads pixels back to the CPU. Create attaches textures or a
 * renderbuffer to a new framebuffer, checks that it is complete and restores the caller's binding
 * before it returns. ReadPixelsTopDown takes no target: it reads whichever framebuffer is bound
 * for reading, so the caller binds that first.
 */
#include "engine/gpu/framebuffer.h"

#include "engine/gpu/gl_check.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine::gpu {

Framebuffer::~Framebuffer() {
  if (depthRenderbuffer_) glDeleteRenderbuffers(1, &depthRenderbuffer_);
  if (id_) glDeleteFramebuffers(1, &id_);
}

std::unique_ptr<Framebuffer> Framebuffer::Create(const Desc& desc, std::string& error) {
  // Owned from the start, so the failure return below also frees the GL objects made up to then.
  std::unique_ptr<Framebuffer> fb(new Framebuffer());
  fb->desc_ = desc;
  GLint previous = 0;  // put back afterwards: the device caches the bound framebuffer
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fb->id_);
  glBindFramebuffer(GL_FRAMEBUFFER, fb->id_);
  if (desc.withColor) {
    fb->color_ = Texture::Create(desc.width, desc.height, desc.colorFormat, nullptr, {false, false, false});
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->color_->id(), 0);
  } else {
    // With no colour attachment, drawing and reading are both pointed at nothing; desktop GL 3.3
    // can otherwise report the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  if (desc.withDepth && desc.depthTexture) {
    fb->depth_ = Texture::Create(desc.width, desc.height, TextureFormat::Depth24, nullptr,
                                 {false, false, false, true});
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, fb->depth_->id(), 0);
  } else if (desc.withDepth) {
    glGenRenderbuffers(1, &fb->depthRenderbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->depthRenderbuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc.width, desc.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->depthRenderbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
  }
  // The status is that of the bound framebuffer, so it has to be read before the old binding
  // returns.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  VESK_GL_CHECK("Framebuffer::Create");
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "framebuffer incomplete (status 0x" + std::to_string(status) + ")";
    return nullptr;
  }
  return fb;
}

std::vector<unsigned char> ReadPixelsTopDown(int width, int height) {
  std::vector<unsigned char> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  VESK_GL_CHECK("glReadPixels");
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> tmp(row);
  // GL delivers the bottom row first, so rows are swapped in pairs from the outside in. With
  // height 5, rows 0 and 4 swap, then 1 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* a = px.data() + static_cast<std::size_t>(y) * row;
    unsigned char* b = px.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return px;
}

}  // namespace engine::gpu
