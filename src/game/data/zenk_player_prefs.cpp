/*
 * Turns typed saves and loads into plain operations of the current settings store, under keys
 * decorated with the type's tag. The store is fetched on every call and nothing is cached here.
 * Bools use the int operations but have their own tag, which keeps them apart from an int saved
 * under the same key.
 */
#include "game/data/zenk_player_prefs.h"

#include "engine/store/store_system.h"

#include <bit>
#include <cstdint>

namespace ZENKTOOLS::DataManagement {
namespace {

engine::SettingsStore& Store() { return engine::StoreSystem::Current(); }

// The store has no type query and reads another type as the fallback, so an entry of the asked
// type is the one that returns itself under two different fallbacks. A "Has" answer then always
// agrees with what the matching "Load" reads.
bool HoldsInt(std::string_view entry) { return Store().GetInt(entry, 0) == Store().GetInt(entry, 1); }
// Compared as bits because a stored NaN is not equal to itself and would look missing. A missing
// entry reads as 0 and then 1, whose bits differ.
bool HoldsFloat(std::string_view entry) {
  return std::bit_cast<std::uint32_t>(Store().GetFloat(entry, 0.f)) ==
         std::bit_cast<std::uint32_t>(Store().GetFloat(entry, 1.f));
}
// An entry that holds "-" itself still counts, since it reads the same under both fallbacks.
bool HoldsString(std::string_view entry) { return Store().GetString(entry, "") == Store().GetString(entry, "-"); }

}  // namespace

std::string ZenkPlayerPrefs::DecoratedKey(std::string_view tag, std::string_view key) {
  std::string out;
  // The tag is counted twice because it goes on both sides: "bOOl" around "useSOunD" takes 4 * 2 +
  // 8 = 16 characters.
  out.reserve(tag.size() * 2 + key.size());
  out.append(tag).append(key).append(tag);
  return out;
}

void ZenkPlayerPrefs::SaveInt(int value, std::string_view key) {
  Store().SetInt(DecoratedKey(INT_ENCRYPTION_STRING, key), value);
}
// A saved 0 and a missing entry look the same here; HasInt tells them apart.
int ZenkPlayerPrefs::LoadInt(std::string_view key) { return Store().GetInt(DecoratedKey(INT_ENCRYPTION_STRING, key), 0); }
bool ZenkPlayerPrefs::HasInt(std::string_view key) { return HoldsInt(DecoratedKey(INT_ENCRYPTION_STRING, key)); }

void ZenkPlayerPrefs::SaveFloat(float value, std::string_view key) {
  Store().SetFloat(DecoratedKey(FLOAT_ENCRYPTION_STRING, key), value);
}
float ZenkPlayerPrefs::LoadFloat(std::string_view key) {
  return Store().GetFloat(DecoratedKey(FLOAT_ENCRYPTION_STRING, key), 0.f);
}
bool ZenkPlayerPrefs::HasFloat(std::string_view key) { return HoldsFloat(DecoratedKey(FLOAT_ENCRYPTION_STRING, key)); }

void ZenkPlayerPrefs::SaveString(std::string_view value, std::string_view key) {
  Store().SetString(DecoratedKey(STRING_ENCRYPTION_STRING, key), value);
}
std::string ZenkPlayerPrefs::LoadString(std::string_view key) {
  return Store().GetString(DecoratedKey(STRING_ENCRYPTION_STRING, key), "");
}
bool ZenkPlayerPrefs::HasString(std::string_view key) {
  return HoldsString(DecoratedKey(STRING_ENCRYPTION_STRING, key));
}

void ZenkPlayerPrefs::SaveBool(bool value, std::string_view key) {
  Store().SetInt(DecoratedKey(BOOL_ENCRYPTION_STRING, key), value ? 1 : 0);
}
bool ZenkPlayerPrefs::LoadBool(std::string_view key) {
  return Store().GetInt(DecoratedKey(BOOL_ENCRYPTION_STRING, key), 0) != 0;
}
// Probes for an int because that is what SaveBool writes.
bool ZenkPlayerPrefs::HasBool(std::string_view key) { return HoldsInt(DecoratedKey(BOOL_ENCRYPTION_STRING, key)); }

void ZenkPlayerPrefs::Save() { Store().Save(); }
void ZenkPlayerPrefs::DeleteSaveData() { Store().DeleteAll(); }

}  // namespace ZENKTOOLS::DataManagement
