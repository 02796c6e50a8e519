#include "engine/gpu/buffer.h"

#include "engine/gpu/gl_check.h"

#include <algorithm>

#include <epoxy/gl.h>

namespace engine::gpu {

Buffer::Buffer(BufferKind kind) : kind_(kind) { glGenBuffers(1, &id_); }
Buffer::~Buffer() { glDeleteBuffers(1, &id_); }

void Buffer::Upload(const void* data, std::size_t bytes, bool dynamic) {
  // Index buffers bind through the vertex array; use the copy target so no VAO state changes.
  const GLenum target = GL_COPY_WRITE_BUFFER;
  glBindBuffer(target, id_);
  if (dynamic && bytes <= capacity_ && bytes > 0) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  } else {
    const std::size_t cap = dynamic ? std::max<std::size_t>(bytes * 3 / 2, 256) : bytes;
    glBufferData(target, static_cast<GLsizeiptr>(cap), nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    capacity_ = cap;
  }
  size_ = bytes;
  glBindBuffer(target, 0);
  VESK_GL_CHECK("Buffer::Upload");
}

}  // namespace engine::gpu
