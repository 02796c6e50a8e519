#pragma once
// Changes on their way to the file, in the order they were made: an optional "clear everything
// first", then one change per slot. Batches are recycled between the main thread and the writer,
// so the slots keep their strings' storage and a warm frame allocates nothing.
#include "engine/store/setting_value.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SettingChange {
  std::string key;
  std::optional<SettingValue> value;  // nullopt: the key was deleted
};

class SettingsBatch {
 public:
  // Appends a change and returns its slot (for Replace, while the batch is not Reset).
  std::size_t Add(std::string_view key, const std::optional<SettingValue>& value);
  void Replace(std::size_t slot, const std::optional<SettingValue>& value);
  // Drops every change so far; the batch then clears the whole store before its changes.
  void DeleteAll();
  // Empties the batch, keeping its storage.
  void Reset();

  [[nodiscard]] bool clearsAll() const { return clearAll_; }
  [[nodiscard]] std::span<const SettingChange> changes() const { return {changes_.data(), size_}; }
  [[nodiscard]] bool empty() const { return !clearAll_ && size_ == 0; }

 private:
  bool clearAll_ = false;
  std::vector<SettingChange> changes_;  // the first size_ are in use, the rest keep storage
  std::size_t size_ = 0;
};

}  // namespace engine
