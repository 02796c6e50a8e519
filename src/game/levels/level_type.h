#pragma once
// The kind of a level. Only one kind exists; the value is kept in the level list's records.

namespace ZENKTOOLS::LevelManagement {

enum class LevelType { Default = 0 };
void RegisterLevelType();

}  // namespace ZENKTOOLS::LevelManagement
