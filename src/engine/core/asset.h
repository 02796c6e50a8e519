#pragma once
// Base of data assets: shared configuration objects loaded once per run and referenced from
// scenes; their run-time changes are never written back.
#include "engine/core/type_of.h"

#include <string>

namespace engine {

class Asset : public Object {
  VESK_TYPE(Asset, Object)

  Asset() = default;
  [[nodiscard]] const std::string& assetPath() const { return assetPath_; }
  void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

 private:
  std::string assetPath_;
};

}  // namespace engine
