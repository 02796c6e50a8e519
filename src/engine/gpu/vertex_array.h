#pragma once
// A vertex layout: which buffer feeds which attribute location, how, and the index buffer.
// Attributes with a divisor advance per instance (per-object matrices of a batch).
#include <cstddef>

namespace engine::gpu {

class Buffer;

enum class AttributeType { Float, UnsignedByte };

struct Attribute {
  unsigned location = 0;
  int components = 3;             // 1..4
  AttributeType type = AttributeType::Float;
  bool normalized = false;        // bytes read as [0, 1]
  std::size_t stride = 0;         // bytes between elements
  std::size_t offset = 0;         // bytes from the buffer's start
  unsigned divisor = 0;           // 0 per vertex, 1 per instance
};

class VertexArray {
 public:
  VertexArray();
  ~VertexArray();
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;

  void SetAttribute(const Buffer& buffer, const Attribute& attribute);
  // A mat4 per instance over four consecutive locations starting at `location`.
  void SetInstanceMatrix(const Buffer& buffer, unsigned location, std::size_t stride, std::size_t offset);
  void SetIndices(const Buffer& indices);
  // Re-aims the per-instance matrix at `offset` of `buffer`; this vertex array must be bound.
  static void RepointInstanceMatrix(const Buffer& buffer, unsigned location, std::size_t stride, std::size_t offset);
  [[nodiscard]] unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
};

}  // namespace engine::gpu
