#pragma once
// The play mode a mode manager holds. The difficulty is a separate stored int, not this.

namespace ZENKTOOLS::LevelManagement {

enum class ModeType { Story = 0, Endless = 1 };
void RegisterModeType();

}  // namespace ZENKTOOLS::LevelManagement
