#pragma once
// Something that finishes over several frames (a scene load); a routine can wait for it.
namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  [[nodiscard]] virtual bool isDone() const = 0;
  // 0 to 1.
  [[nodiscard]] virtual float progress() const = 0;
};

}  // namespace engine
