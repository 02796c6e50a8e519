/*
 * Records vertex layouts in OpenGL vertex array objects, each owned by one VertexArray from
 * constructor to destructor. The instance setters bind the object through Editing, change it and
 * then restore the earlier binding. RepointInstanceMatrix skips that and writes into whatever
 * array is bound at the time.
 */
#include "engine/gpu/vertex_array.h"

#include "engine/gpu/buffer.h"
#include "engine/gpu/gl_check.h"

#include <epoxy/gl.h>

namespace engine::gpu {
namespace {

// Binds a vertex array for setting up and puts back whatever was bound, so the device's cache
// of the bound array stays true.
class Editing {
 public:
  explicit Editing(GLuint vao) {
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous_);
    glBindVertexArray(vao);
  }
  ~Editing() { glBindVertexArray(static_cast<GLuint>(previous_)); }
  Editing(const Editing&) = delete;
  Editing& operator=(const Editing&) = delete;

 private:
  GLint previous_ = 0;
};

}  // namespace

VertexArray::VertexArray() { glGenVertexArrays(1, &id_); }
VertexArray::~VertexArray() { glDeleteVertexArrays(1, &id_); }

void VertexArray::SetAttribute(const Buffer& buffer, const Attribute& a) {
  Editing editing(id_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
  glEnableVertexAttribArray(a.location);
  // The pointer call captures the buffer bound to GL_ARRAY_BUFFER, so the bind must come first and
  // the later unbind leaves the attribute intact.
  glVertexAttribPointer(a.location, a.components, a.type == AttributeType::Float ? GL_FLOAT : GL_UNSIGNED_BYTE,
                        a.normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(a.stride),
                        reinterpret_cast<const void*>(a.offset));
  glVertexAttribDivisor(a.location, a.divisor);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  VESK_GL_CHECK("VertexArray::SetAttribute");
}

// A mat4 attribute takes four vec4 locations, one per column, each 16 bytes further on. With
// location 3 and offset 0, locations 3 to 6 read from bytes 0, 16, 32 and 48.
void VertexArray::SetInstanceMatrix(const Buffer& buffer, unsigned location, std::size_t stride, std::size_t offset) {
  for (unsigned column = 0; column < 4; ++column)
    SetAttribute(buffer, {location + column, 4, AttributeType::Float, false, stride,
                          offset + column * 4 * sizeof(float), 1});
}

// Changes only the pointers; enabling and the divisor of 1 must already be set by
// SetInstanceMatrix at the same location.
void VertexArray::RepointInstanceMatrix(const Buffer& buffer, unsigned location, std::size_t stride, std::size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
  for (unsigned c = 0; c < 4; ++c)
    glVertexAttribPointer(location + c, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset + c * 4 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VertexArray::SetIndices(const Buffer& indices) {
  Editing editing(id_);
  // The index buffer binding is stored in the bound vertex array, so it isn't reset to 0 here:
  // that would detach it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.id());
  VESK_GL_CHECK("VertexArray::SetIndices");
}

}  // namespace engine::gpu
