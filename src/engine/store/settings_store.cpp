/*
 * Answers reads from values_ alone and, while a writer exists, mirrors each change into pending_.
 * HandOver offers that batch to the writer, and a nonzero ticket means it was taken. The round
 * number then moves on, which makes the slots remembered in values_ stale at once without visiting
 * them. EndFrame does not wait for room; Save and Close do.
 */
#include "engine/store/settings_store.h"

#include "engine/store/store_file.h"
#include "engine/store/store_writer.h"

#include <utility>

namespace engine {

SettingsStore::SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&& other) noexcept = default;

// Close runs first so this store's own changes are committed before its members are replaced.
// pendingRound_ has to travel with values_ and pending_, because a slot is valid only against its
// round.
SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
  if (this != &other) {
    Close();
    values_ = std::move(other.values_);
    pending_ = std::move(other.pending_);
    pendingRound_ = other.pendingRound_;
    writer_ = std::move(other.writer_);
    lastTicket_ = std::exchange(other.lastTicket_, 0);
    file_ = std::move(other.file_);
  }
  return *this;
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore SettingsStore::Open(const std::filesystem::path& directory,
                                  std::string_view fileName) {
  SettingsStore store;
  store.file_ = directory / fileName;
  SettingMap<SettingValue> loaded;
  // A null result can still leave entries in `loaded`, when the file could be read but not
  // written, so they are kept either way.
  if (auto file = StoreFile::Open(store.file_, loaded))
    store.writer_ = std::make_unique<StoreWriter>(std::move(file));
  store.values_.reserve(loaded.size());
  for (auto& [key, value] : loaded) store.values_.emplace(key, Entry{std::move(value)});
  return store;
}

SettingsStore SettingsStore::InMemory() { return SettingsStore(); }

const SettingValue* SettingsStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const auto* value = Find(key);
  const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
  return i ? *i : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Find(key);
  const auto* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find(key);
  const auto* s = value ? std::get_if<std::string>(value) : nullptr;
  return s ? *s : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::Put(std::string_view key, SettingValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{std::move(value)}).first;
  } else {
    it->second.value = std::move(value);
  }
  if (!writer_) return;
  Entry& entry = it->second;
  // Setting a key to 1 and then 2 in round 5 adds slot 0, then replaces it; a set in round 6 adds
  // a new change.
  if (entry.pendingRound == pendingRound_) {
    pending_.Replace(entry.slot, entry.value);
  } else {
    entry.slot = pending_.Add(key, entry.value);
    entry.pendingRound = pendingRound_;
  }
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  if (writer_) {
    if (it->second.pendingRound == pendingRound_) {
      pending_.Replace(it->second.slot, std::nullopt);
    } else {
      (void)pending_.Add(key, std::nullopt);
    }
  }
  // Erasing also forgets the slot, so a later set in this round adds a second change after the
  // deletion.
  values_.erase(it);
}

void SettingsStore::DeleteAll() {
  // No entry may outlive the batch's slots: they restart at 0, and a stale slot of the current
  // round would overwrite another key's change.
  values_.clear();
  if (writer_) pending_.DeleteAll();
}

void SettingsStore::HandOver(bool waitForRoom) {
  if (!writer_ || pending_.empty()) return;
  // On a zero ticket the round stays, so remembered slots still match pending_ and later changes
  // merge into it.
  if (const auto ticket = writer_->HandOver(pending_, waitForRoom)) {
    lastTicket_ = ticket;
    ++pendingRound_;
  }
}

void SettingsStore::EndFrame() { HandOver(/*waitForRoom=*/false); }

bool SettingsStore::Save() {
  if (!writer_) return false;
  HandOver(/*waitForRoom=*/true);
  // Also when nothing is new: changes of failed commits are tried again.
  lastTicket_ = writer_->Flush();
  return writer_->Wait(lastTicket_);
}

void SettingsStore::OnBackground() { (void)Save(); }

void SettingsStore::Close() {
  if (!writer_) return;
  HandOver(/*waitForRoom=*/true);
  writer_->Stop();  // commits everything handed over before returning
  // A null writer_ makes a second Close return early and stops Put from recording changes.
  writer_.reset();
}

bool SettingsStore::writeFailing() const { return writer_ && writer_->failing(); }

}  // namespace engine
