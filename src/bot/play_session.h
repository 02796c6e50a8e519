#pragma once
// The shipped game set up for the automated player, headless: the engine on the given asset
// folder, a fresh device store (a new installation: only the first level of each group is
// open), the full-screen ad drawn with its close button, loads that take a fixed number of
// frames, and the game's randomness seeded, so one seed always plays the same game.
#include "bot/game_bot.h"
#include "bot/play_request.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace bot {

class PlaySession {
 public:
  // Starts at the menu and plays the request; lines go to `out` as they happen. `error` is set
  // when the game could not be started.
  static GameBotResult Run(const PlayRequest& request, const std::filesystem::path& assetRoot, std::FILE* out,
                           std::string& error);
  // The screen a phone in landscape gives the game.
  static constexpr int kWidth = 1280, kHeight = 720;
};

}  // namespace bot
