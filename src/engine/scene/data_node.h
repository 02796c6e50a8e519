#pragma once
// A plain tree of parsed YAML: scalars, sequences and maps with their positions. It holds no
// engine state, so it is made on a worker thread and read on the main thread.
#include "engine/scene/load_error.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataNode {
  enum class Kind : unsigned char { Null, Scalar, Sequence, Map };

  Kind kind = Kind::Null;
  bool plain = true;  // a scalar written without quotes (only those read as numbers or null)
  int line = 0;       // 1-based; 0 when unknown
  int column = 0;
  std::string text;              // Scalar
  std::vector<DataNode> items;   // Sequence items, or Map values
  std::vector<DataNode> keys;    // Map keys (scalars), parallel to items

  [[nodiscard]] bool isNull() const { return kind == Kind::Null; }
  [[nodiscard]] bool isScalar() const { return kind == Kind::Scalar; }
  [[nodiscard]] bool isSequence() const { return kind == Kind::Sequence; }
  [[nodiscard]] bool isMap() const { return kind == Kind::Map; }

  // The value of `key` in a map; null when absent or not a map.
  [[nodiscard]] const DataNode* Find(std::string_view key) const {
    if (kind != Kind::Map) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].text == key) return &items[i];
    return nullptr;
  }
};

// A parsed file: its name for messages, its tree (null when it could not be read or parsed) and
// what went wrong.
struct ParsedFile {
  std::string file;
  std::shared_ptr<const DataNode> root;
  LoadErrors errors;
  std::size_t bytes = 0;
};

}  // namespace engine
