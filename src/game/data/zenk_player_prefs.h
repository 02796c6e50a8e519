#pragma once
// Typed access to the device settings store (engine::StoreSystem::Current()). Every key is
// decorated with a tag naming its type, before and after it ("bOOl" + "useSOunD" + "bOOl"), so
// one caller key under two types gives two unrelated entries. Bools are int entries, 1 or 0.
//
// The tags and therefore the stored key strings are the on-device format: installations hold
// progress under exactly these names, so they must never change.
//
// Nothing here fails: a missing entry (or one of another type) reads as the type's default.
// Writes reach disk on the store's own schedule; Save() only forces it.
#include <string>
#include <string_view>

namespace ZENKTOOLS::DataManagement {

class ZenkPlayerPrefs {
 public:
  ZenkPlayerPrefs() = delete;

  static constexpr std::string_view INT_ENCRYPTION_STRING = "InTEgeR";
  static constexpr std::string_view FLOAT_ENCRYPTION_STRING = "flOaT";
  static constexpr std::string_view STRING_ENCRYPTION_STRING = "StRing";
  static constexpr std::string_view BOOL_ENCRYPTION_STRING = "bOOl";

  // The store entry for a caller's key: tag + key + tag. Case-sensitive; an empty key gives the
  // tag written twice.
  [[nodiscard]] static std::string DecoratedKey(std::string_view tag, std::string_view key);

  // The value comes before the key in every save.
  static void SaveInt(int value, std::string_view key);
  [[nodiscard]] static int LoadInt(std::string_view key);  // 0 when missing
  [[nodiscard]] static bool HasInt(std::string_view key);

  // Stored bit-exact.
  static void SaveFloat(float value, std::string_view key);
  [[nodiscard]] static float LoadFloat(std::string_view key);  // 0 when missing
  [[nodiscard]] static bool HasFloat(std::string_view key);

  static void SaveString(std::string_view value, std::string_view key);
  [[nodiscard]] static std::string LoadString(std::string_view key);  // empty when missing
  [[nodiscard]] static bool HasString(std::string_view key);

  // Stored as int 1 or 0; any non-zero int reads as true.
  static void SaveBool(bool value, std::string_view key);
  [[nodiscard]] static bool LoadBool(std::string_view key);  // false when missing
  [[nodiscard]] static bool HasBool(std::string_view key);

  // Blocks until everything written so far is on disk.
  static void Save();
  // Deletes every entry of the store, the undecorated ones included.
  static void DeleteSaveData();
};

}  // namespace ZENKTOOLS::DataManagement
