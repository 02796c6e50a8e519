/*
 * Builds a seeded engine around an in-memory store, loads the first scene of the build list, lets
 * the bot play in it and hands back what it recorded. Random, time, screen and cursor state is
 * static, so it is set before the world exists; screen and cursor are reset again at the end. If
 * loading fails the bot never starts, and the result keeps its defaults with `finished` false.
 */
#include "bot/play_session.h"

#include "engine/app/screen.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "game/register_game_types.h"
#include "kits/adsdk/shown_ad_overlay.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace bot {

GameBotResult PlaySession::Run(const PlayRequest& request, const std::filesystem::path& assetRoot, std::FILE* out,
                               std::string& error) {
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  engine::Random::Seed(request.seed);
  engine::Time::SetTimeScale(1.f);
  engine::Screen::ResetState();
  engine::Cursor::ResetState();
  (void)engine::Screen::SetResolution(kWidth, kHeight);

  // The house's navigation is baked once per run and reused by every later load of a level.
  std::error_code ec;
  // The process id keeps runs going on at the same time out of each other's folder.
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path(ec) / fmt::format("vesk-play-{}", static_cast<long>(::getpid()));
  std::filesystem::create_directories(cache, ec);

  GameBotResult result;
  {
    // The store is declared before the world so that it outlives it, and the block ends both
    // before the cache folder is removed.
    engine::SettingsStore store = engine::SettingsStore::InMemory();
    engine::World world;
    engine::LoadErrors listErrors;
    // When the folder could not be created, an empty path is passed in its place.
    auto& scenes = engine::EngineRuntime::Install(world, {assetRoot, ec ? std::filesystem::path() : cache, &store}, listErrors);
    // Loads build a fixed number of objects per frame instead of a share of wall-clock time.
    scenes.SetStepwise(1000);
    engine::LoadErrors loadErrors;
    if (!listErrors.empty() || scenes.buildList().count() == 0 || !scenes.LoadSceneNow(0, loadErrors)) {
      for (const auto& e : listErrors) error += e.ToString() + "\n";
      for (const auto& e : loadErrors) error += e.ToString() + "\n";
      // An empty build list adds no error entry of its own, so this sentence covers it.
      if (error.empty()) error = "the menu scene does not load";
    } else {
      auto& overlay = world.CreateGameObject("Ad Overlay");
      overlay.AddComponent<adsdk::ShownAdOverlay>();
      world.KeepAcrossLoads(overlay);
      GameBotOptions options;
      options.levels = request.levels;
      options.difficulty = request.difficulty;
      options.seed = request.seed;
      options.out = out;
      // Only presence counts: VESK_BOT_VERBOSE=0 also turns it on.
      options.verbose = std::getenv("VESK_BOT_VERBOSE") != nullptr;
      GameBot player(world, options);
      result = player.Run();
    }
  }
  std::filesystem::remove_all(cache, ec);
  engine::Screen::ResetState();
  engine::Cursor::ResetState();
  return result;
}

}  // namespace bot
