// The vesk executable: parses the command line, sets up the platform services, loads the first
// scene of the build list (or the one named by --scene) and runs the engine's frame loop,
// headless (a fixed clock, as fast as it goes) or in real time. `--check FILE...` validates
// content files against the registered types and exits.
#include "engine/app/analytics.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_checker.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "game/register_game_types.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <optional>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  double frameSeconds = 1.0 / 60.0;
  std::optional<std::string> scene;
  std::optional<std::string> assets;
  std::vector<std::string> check;
};

void PrintErrors(const engine::LoadErrors& errors) {
  for (const engine::LoadError& e : errors) std::fprintf(stdout, "%s\n", e.ToString().c_str());
}

// Content checks: every error of every file, non-zero when there was any.
int RunChecks(const std::vector<std::string>& files, const std::filesystem::path& assetRoot) {
  std::size_t count = 0;
  for (const std::string& f : files) {
    const engine::LoadErrors errors = engine::SceneChecker::Check(f, assetRoot);
    PrintErrors(errors);
    count += errors.size();
  }
  std::fprintf(stdout, "%zu file(s) checked, %zu error(s)\n", files.size(), count);
  return count == 0 ? 0 : 1;
}

// The build-list index of --scene N or --scene NAME; -1 when there is no such scene.
int SceneIndex(const engine::BuildList& list, const std::string& arg) {
  if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
    return arg.size() < 9 && std::stoi(arg) < list.count() ? std::stoi(arg) : -1;
  return list.IndexOf(arg);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Vesk: a first-person horror game"};
  cli.set_version_flag("--version", std::string("vesk ") + VESK_VERSION);
  Options opt;
  cli.add_flag("--headless", opt.headless, "Run without a window or sound card");
  cli.add_option("--frames", opt.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", opt.dataDir, "Folder for settings, saves and logs");
  cli.add_option("--frame-time", opt.frameSeconds, "Seconds per headless frame")->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--scene", opt.scene, "Start in this scene of the build list (index or name)");
  cli.add_option("--assets", opt.assets, "Asset folder (default: the source tree's assets/)");
  cli.add_option("--check", opt.check, "Check scene, template, asset or build list files, then exit")
      ->expected(1, -1);
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path assetRoot = opt.assets ? std::filesystem::path(*opt.assets)
                                                     : engine::AssetDatabase::DefaultRoot();
  if (!opt.check.empty()) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameTypes();
    return RunChecks(opt.check, assetRoot);
  }

  std::optional<std::filesystem::path> dataDir;
  if (opt.dataDir) dataDir = *opt.dataDir;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::filesystem::path navigationCache;
  if (!engine::Application::ResolveDataDirectory(dataDir)) {
    engine::Log::Error("cannot use the data directory; settings will not be kept");
  } else {
    const auto& dir = engine::Application::dataDirectory();
    engine::Log::OpenFile(dir);
    store = engine::SettingsStore::Open(dir);
    navigationCache = dir / "navcache";
    if (!engine::Analytics::OpenStore(dir / engine::Analytics::kStoreFileName))
      engine::Log::Warning("analytics store unavailable");
  }
  // Phones may kill a backgrounded game without warning: make everything durable first.
  engine::Application::AddBackgroundHandler([&store] { store.OnBackground(); });

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  int exitCode = 0;
  {
    engine::World world;
    engine::LoadErrors listErrors;
    auto& scenes = engine::EngineRuntime::Install(world, {assetRoot, navigationCache, &store}, listErrors);
    const engine::BuildList& list = scenes.buildList();
    const bool haveList = listErrors.empty();
    int first = haveList && list.count() > 0 ? 0 : -1;
    if (opt.scene) {
      first = haveList ? SceneIndex(list, *opt.scene) : -1;
      if (!haveList) PrintErrors(listErrors);
      else if (first < 0) engine::Log::Error("no scene '{}' in the build list ({} scenes)", *opt.scene, list.count());
      if (first < 0) exitCode = 2;
    } else if (!haveList) {
      for (const auto& e : listErrors) engine::Log::Warning("{}", e.ToString());
    }
    engine::LoadErrors loadErrors;
    if (first >= 0 && !scenes.LoadSceneNow(first, loadErrors)) {
      PrintErrors(loadErrors);
      engine::Log::Error("cannot load scene {} ({})", first, list.at(first)->path);
      exitCode = 1;
    }
    if (first < 0 && exitCode == 0) world.ActivateScene(world.CreateScene("Empty", -1));
    if (!opt.headless) engine::Log::Info("no renderer yet: running the frame loop in real time without a window");
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; exitCode == 0 && (!opt.frames || frame < *opt.frames); ++frame) {
      if (gStop || engine::Application::quitRequested()) break;
      if (opt.headless) {
        world.Step(opt.frameSeconds);
      } else {
        const auto now = Clock::now();
        world.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
    }
  }
  store.Close();  // waits until every setting written is durable
  engine::Analytics::CloseStore();
  engine::Log::CloseFile();
  return exitCode;
}
