#pragma once
// One problem found while reading scene data: where it is (1-based line and column; 0 when the
// position is unknown) and why, naming the unknown type, field, method or path.
#include <string>
#include <vector>

namespace engine {

struct LoadError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string reason;

  // "file:line:column: reason"
  [[nodiscard]] std::string ToString() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
  }
};

using LoadErrors = std::vector<LoadError>;

}  // namespace engine
