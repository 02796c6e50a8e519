// The vesk executable: parses the command line, sets up the platform services and runs the
// engine's frame loop, headless (a fixed clock, as fast as it goes) or in real time.
#include "engine/app/analytics.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/register_types.h"
#include "engine/core/world.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  double frameSeconds = 1.0 / 60.0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Vesk: a first-person horror game"};
  cli.set_version_flag("--version", std::string("vesk ") + VESK_VERSION);
  Options opt;
  cli.add_flag("--headless", opt.headless, "Run without a window or sound card");
  cli.add_option("--frames", opt.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", opt.dataDir, "Folder for settings, saves and logs");
  cli.add_option("--frame-time", opt.frameSeconds, "Seconds per headless frame")->check(CLI::Range(0.0001, 1.0));
  CLI11_PARSE(cli, argc, argv);

  std::optional<std::filesystem::path> dataDir;
  if (opt.dataDir) dataDir = *opt.dataDir;
  if (!engine::Application::ResolveDataDirectory(dataDir)) {
    engine::Log::Error("cannot use the data directory; settings will not be kept");
  } else {
    const auto& dir = engine::Application::dataDirectory();
    engine::Log::OpenFile(dir);
    if (!engine::Analytics::OpenStore(dir / engine::Analytics::kStoreFileName))
      engine::Log::Warning("analytics store unavailable");
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::RegisterCoreTypes();
  int exitCode = 0;
  {
    engine::World world;
    world.ActivateScene(world.CreateScene("Empty", -1));
    if (!opt.headless) engine::Log::Info("no renderer yet: running the frame loop in real time without a window");
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !opt.frames || frame < *opt.frames; ++frame) {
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
  engine::Analytics::CloseStore();
  engine::Log::CloseFile();
  return exitCode;
}
