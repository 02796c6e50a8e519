#pragma once
// A GPU buffer of vertices or indices. Dynamic buffers are refilled every frame (instances, UI
// quads) and grow as needed; static ones are filled once (meshes).
#include <cstddef>

namespace engine::gpu {

enum class BufferKind { Vertex, Index };

class Buffer {
 public:
  explicit Buffer(BufferKind kind);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Replaces the contents (`bytes` may be 0). Dynamic buffers keep their storage when it fits.
  void Upload(const void* data, std::size_t bytes, bool dynamic);
  [[nodiscard]] unsigned id() const { return id_; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] BufferKind kind() const { return kind_; }

 private:
  BufferKind kind_;
  unsigned id_ = 0;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace engine::gpu
