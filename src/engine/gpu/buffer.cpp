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
  // Dynamic contents get fresh storage every time (orphaning): the driver may still be drawing
  // from the old contents, and writing into them would make it wait for that.
  const std::size_t cap = dynamic ? std::max(bytes, capacity_) : bytes;
  glBufferData(target, static_cast<GLsizeiptr>(std::max<std::size_t>(cap, 1)), nullptr, dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  capacity_ = cap;
  size_ = bytes;
  glBindBuffer(target, 0);
  VESK_GL_CHECK("Buffer::Upload");
}

}  // namespace engine::gpu
