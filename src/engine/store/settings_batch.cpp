/*
 * Records changes by overwriting slots left over from earlier use, growing the vector only when
 * size_ reaches its end; emptying just sets size_ to zero, so slot numbers handed out before
 * become stale.
 */
#include "engine/store/settings_batch.h"

namespace engine {

std::size_t SettingsBatch::Add(std::string_view key, const std::optional<SettingValue>& value) {
  if (size_ == changes_.size()) changes_.emplace_back();
  auto& change = changes_[size_];
  change.key.assign(key);
  change.value = value;
  return size_++;
}

void SettingsBatch::Replace(std::size_t slot, const std::optional<SettingValue>& value) {
  changes_[slot].value = value;
}

void SettingsBatch::DeleteAll() {
  size_ = 0;
  clearAll_ = true;
}

void SettingsBatch::Reset() {
  size_ = 0;
  clearAll_ = false;
}

}  // namespace engine
