#pragma once
// A template ("prefab"): the parsed data of one *.template.yaml file, shared through the asset
// database. Instantiating it builds a fresh object tree each time (see SceneLoader::Instantiate).
#include "engine/core/asset.h"
#include "engine/scene/data_node.h"

#include <memory>
#include <string>

namespace engine {

class Template : public Asset {
  VESK_TYPE(Template, Asset)

  Template() = default;
  // The root object entry of the file.
  [[nodiscard]] const std::shared_ptr<const DataNode>& data() const { return data_; }
  void SetData(std::shared_ptr<const DataNode> data) { data_ = std::move(data); }

 private:
  std::shared_ptr<const DataNode> data_;
};

}  // namespace engine
