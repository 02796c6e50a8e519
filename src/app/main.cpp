// The vesk executable: parses the command line, sets up the platform services, loads the first
// scene of the build list (or the one named by --scene) and runs the engine's frame loop:
// windowed (real time, drawn), offscreen (drawn without a display, fixed clock, for screenshots)
// or headless (fixed clock, no window or renderer at all). `--check FILE...` validates content
// files against the registered types and exits.
#include "engine/app/analytics.h"
#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gpu/image_file.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_checker.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/text/font.h"
#include "engine/window/focus_pause.h"
#include "engine/window/window.h"
#include "bot/play_request.h"
#include "bot/play_session.h"
#include "game/register_game_types.h"
#include "kits/adsdk/shown_ad_overlay.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Set by the signal handler and read at the top of each pass of the frame loop, so a signal ends
// the run between frames. The handler only stores a flag because very little else may be done
// inside one.
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

// What the command line asked for. The optional members tell "not given" from a given value:
// CheckPlay uses that to refuse --seed without --play, and main runs without a frame limit when
// frames is empty.
struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  // Simulated seconds per frame for headless and offscreen runs; a windowed run measures real time
  // instead.
  double frameSeconds = 1.0 / 60.0;
  std::optional<std::string> scene;
  std::optional<std::string> assets;
  std::vector<std::string> check;
  bool offscreen = false;
  bool fullscreen = false;
  bool gles = false;
  bool touch = false;
  bool noVsync = false;
  std::optional<std::string> screenshot;
  std::string size = "1280x720";
  std::optional<std::string> play;
  std::optional<std::string> difficulty;
  std::optional<std::uint64_t> seed;
};

// "WxH" in pixels, each side in [1, Screen::kMaxSide].
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  // Each side needs one to five characters, which also keeps std::stoi below from overflowing.
  // "1280x720" has its x at 4 and passes with sides of 4 and 3; "x720" and "1280x" are refused.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5) return false;
  const std::string a = text.substr(0, x), b = text.substr(x + 1);
  // Refuses signs, spaces and a second x, parts of which std::stoi would accept: "12x3x4" leaves
  // "3x4" as the second side.
  if (a.find_first_not_of("0123456789") != std::string::npos || b.find_first_not_of("0123456789") != std::string::npos)
    return false;
  w = std::stoi(a);
  h = std::stoi(b);
  // w and h are already written when the range test fails, as for "0x720", so a caller must not
  // use them after a false result.
  return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

// Checks --play/--difficulty/--seed; 0 when they are absent or sound, else the exit code after
// saying what is wrong.
int CheckPlay(const Options& opt, bot::PlayRequest& request) {
  if (!opt.play) {
    if (opt.difficulty || opt.seed) {
      std::fprintf(stderr, "vesk: --difficulty and --seed go with --play\n");
      return 2;
    }
    return 0;
  }
  if (!opt.headless) {
    std::fprintf(stderr, "vesk: --play runs the automated player, which needs --headless\n");
    return 2;
  }
  if (!opt.difficulty) {
    std::fprintf(stderr, "vesk: --play needs --difficulty Baby, Ghost or NightMare\n");
    return 2;
  }
  std::string error;
  const auto levels = bot::PlayRequest::ParseLevels(*opt.play, error);
  // The difficulty is parsed only once the levels were accepted, so the message printed belongs to
  // the first thing that failed.
  const auto difficulty = levels ? bot::PlayRequest::ParseDifficulty(*opt.difficulty, error) : std::nullopt;
  if (!levels || !difficulty) {
    std::fprintf(stderr, "vesk: %s\n", error.c_str());
    return 2;
  }
  request.levels = *levels;
  request.difficulty = *difficulty;
  request.seed = opt.seed.value_or(1);
  return 0;
}

// Installed layout: <prefix>/bin/vesk beside <prefix>/share/vesk/assets. Empty when not installed.
std::filesystem::path InstalledAssets() {
  std::error_code ec;
  // On Linux this link names the running executable, so the result does not depend on the working
  // directory. For /opt/vesk/bin/vesk the two parent steps give /opt/vesk, and the folder tried is
  // /opt/vesk/share/vesk/assets.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto dir = exe.parent_path().parent_path() / "share" / "vesk" / "assets";
  // The build list has to exist there, since a path can be formed for an executable in any folder.
  // The empty path sends main on to the source tree's assets.
  return std::filesystem::exists(dir / "build.yaml", ec) ? dir : std::filesystem::path();
}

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
  // An argument made only of digits is an index, so a scene with such a name cannot be picked by
  // name. At most eight digits reach std::stoi, which fit an int; longer numbers give -1 straight
  // away. With 5 scenes, "4" and "04" give 4, and "5" gives -1.
  if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
    return arg.size() < 9 && std::stoi(arg) < list.count() ? std::stoi(arg) : -1;
  return list.IndexOf(arg);
}

}  // namespace

// Arguments are settled first, and --play and --check return before a settings store, log file or
// window is opened here. After that the exit code is 1 when the scene cannot be loaded, 2 for an
// unknown scene or an unusable build list with --scene, 3 when the window does not open and 4 when
// the screenshot cannot be written.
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
  cli.add_flag("--offscreen", opt.offscreen, "Draw without a display (fixed clock, for screenshots)");
  cli.add_option("--screenshot", opt.screenshot, "Write the last frame drawn to this PNG file");
  cli.add_option("--size", opt.size, "Window size in pixels, WxH");
  cli.add_flag("--fullscreen", opt.fullscreen, "Start fullscreen (F11 toggles)");
  cli.add_flag("--gles", opt.gles, "Use an OpenGL ES 3.0 context, as phones do");
  cli.add_flag("--touch", opt.touch, "The mouse is one finger and the cursor stays free: play with the on-screen controls");
  cli.add_flag("--no-vsync", opt.noVsync, "Do not wait for the display; pace by the target frame rate");
  cli.add_option("--play", opt.play, "Play these levels with the automated player (1-40, or 1,8,27), then exit");
  cli.add_option("--difficulty", opt.difficulty, "Difficulty for --play: Baby, Ghost or NightMare");
  cli.add_option("--seed", opt.seed, "Seed of the automated player's play (default 1)")->check(CLI::NonNegativeNumber);
  // Returns from main here for --help, --version and arguments that do not parse.
  CLI11_PARSE(cli, argc, argv);
  int width = 0, height = 0;
  if (!ParseSize(opt.size, width, height)) {
    std::fprintf(stderr, "vesk: --size wants WxH in pixels (1..16384 each), not '%s'\n", opt.size.c_str());
    return 2;
  }
  if (opt.headless && (opt.offscreen || opt.screenshot || opt.fullscreen || opt.gles || opt.touch)) {
    std::fprintf(stderr, "vesk: --headless draws nothing; --offscreen, --screenshot, --fullscreen, --gles and --touch need a window\n");
    return 2;
  }

  // Assets beside an installed executable first, then the source tree's.
  const std::filesystem::path installed = InstalledAssets();
  const std::filesystem::path assetRoot = opt.assets ? std::filesystem::path(*opt.assets)
                                          : !installed.empty() ? installed
                                                               : engine::AssetDatabase::DefaultRoot();
  // Generated textures, the font and the shaders: the build's unless installed. An installed
  // executable has no build folder, so its own copies serve a --assets folder too.
  std::filesystem::path builtAssets;
  if (!installed.empty()) {
    builtAssets = installed;
    engine::text::FontLibrary::SetFolder(installed / "fonts");
    engine::AudioClip::SetSoundRoot(installed / "sounds");
  }
  bot::PlayRequest playRequest;
  if (const int bad = CheckPlay(opt, playRequest); bad != 0) return bad;
  if (opt.play) {
    std::string error;
    const bot::GameBotResult played = bot::PlaySession::Run(playRequest, assetRoot, stdout, error);
    // A message in error means the game never started. A game that ran but did not finish also
    // exits with 1, after printing its summary line.
    if (!error.empty()) {
      std::fprintf(stderr, "vesk: cannot start the game to play: %s\n", error.c_str());
      return 1;
    }
    int finished = 0;
    for (const bot::LevelRun& l : played.levels) finished += l.finished ? 1 : 0;
    std::fprintf(stdout, "%s: %d of %zu level(s) finished in %lld frames; trace %016llx\n",
                 played.finished ? "played" : "FAILED", finished, playRequest.levels.size(), played.frames,
                 static_cast<unsigned long long>(played.TraceHash()));
    return played.finished ? 0 : 1;
  }
  if (!opt.check.empty()) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameTypes();
    return RunChecks(opt.check, assetRoot);
  }

  std::optional<std::filesystem::path> dataDir;
  if (opt.dataDir) dataDir = *opt.dataDir;
  // The in-memory store lets the game run when no data directory can be used; it is replaced below
  // once the directory resolves. It is declared outside the block that holds the world because the
  // world is given its address.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::filesystem::path navigationCache;
  if (!engine::Application::ResolveDataDirectory(dataDir)) {
    engine::Log::Error("cannot use the data directory; settings will not be kept");
  } else {
    const auto& dir = engine::Application::dataDirectory();
    // Opened ahead of the settings store, so that messages logged while the store opens can reach
    // the file.
    engine::Log::OpenFile(dir);
    store = engine::SettingsStore::Open(dir);
    navigationCache = dir / "navcache";
    if (!engine::Analytics::OpenStore(dir / engine::Analytics::kStoreFileName))
      engine::Log::Warning("analytics store unavailable");
  }
  // Phones may kill a backgrounded game without warning: make everything durable first.
  engine::Application::AddBackgroundHandler([&store] { store.OnBackground(); });

  // From here on an interrupt or a termination request ends the frame loop, and the closing calls
  // at the bottom still run. During --play and --check, which have returned by now, these signals
  // keep the handling they had.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  int exitCode = 0;
  {
    std::unique_ptr<engine::Window> window;  // outlives the world: the renderer's GL objects go first
    engine::World world;
    engine::LoadErrors listErrors;
    auto& scenes = engine::EngineRuntime::Install(world, {assetRoot, navigationCache, &store}, listErrors);
    const engine::BuildList& list = scenes.buildList();
    const bool haveList = listErrors.empty();
    // -1 stands for no scene to load. If that is still so below and nothing has failed, the world
    // gets an empty scene, so that a run without a usable build list still has one to step.
    int first = haveList && list.count() > 0 ? 0 : -1;
    if (opt.scene) {
      // Asking for a scene by --scene makes an unreadable build list or an unknown scene fatal.
      // Without the option, list errors are only logged as warnings and the run goes on.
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
    engine::Renderer* renderer = nullptr;
    // After a failure no window is opened, and the frame loop is skipped as well because its
    // condition tests exitCode.
    if (!opt.headless && exitCode == 0) {
      engine::WindowOptions wo;
      wo.width = width;
      wo.height = height;
      wo.fullscreen = opt.fullscreen;
      wo.offscreen = opt.offscreen;
      wo.gles = opt.gles;
      wo.mouseAsFinger = opt.touch;
      wo.vsync = !opt.noVsync;
      std::string error;
      window = engine::Window::Open(wo, error);
      if (!window) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        exitCode = 3;
      } else {
        renderer = &world.AddSystem<engine::Renderer>(engine::RendererOptions{assetRoot, builtAssets});
        // Taken from the window and not from --size, since fullscreen or a scaled display can give
        // a different number of pixels.
        renderer->SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
        // The simulated networks' full-screen ad, drawn over the game with its close button.
        auto& overlay = world.CreateGameObject("Ad Overlay");
        overlay.AddComponent<adsdk::ShownAdOverlay>();
        world.KeepAcrossLoads(overlay);
      }
    }
    // The screenshot shows the last frame, which is only known in advance when the number of
    // frames is; one frame is assumed if none was given.
    if (opt.screenshot && !opt.frames) opt.frames = 1;
    using Clock = std::chrono::steady_clock;
    // Read after the scene and window are ready, so the time spent loading is not handed to the
    // first Step.
    auto last = Clock::now();
    engine::FocusPause focus;
    auto& input = engine::InputSystem::Of(world);
    // Without --frames the loop runs until a signal, a quit request or the closing of the window.
    // With --frames 0 it runs no frame at all.
    for (long long frame = 0; exitCode == 0 && (!opt.frames || frame < *opt.frames); ++frame) {
      if (gStop || engine::Application::quitRequested()) break;
      if (window) {
        const engine::WindowEvents ev = window->PumpEvents(input);
        if (ev.closeRequested) break;
        if (ev.resized) renderer->SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
        // Paused until focus comes back (an offscreen run has no focus to lose).
        if (!window->offscreen() && focus.Apply(ev, world)) {
          window->WaitForEvent(100);
          // Restarts the clock, or the whole pause would arrive as one step when focus returns:
          // ten minutes away would be a Step of 600 seconds.
          last = Clock::now();
          // Cancels the loop's increment, so passes spent paused do not count towards --frames.
          --frame;
          continue;
        }
        window->ApplyCursor();
      }
      if (opt.headless || opt.offscreen) {
        // A fixed step makes simulated time independent of the machine's speed: 60 frames at the
        // default frame time are one second of game, however long they take to compute.
        world.Step(opt.frameSeconds);
      } else {
        const auto now = Clock::now();
        world.Step(std::chrono::duration<double>(now - last).count());
        last = now;
      }
      // A headless pass ends here, with no swap and no sleep, so frames follow one another as fast
      // as they can be computed.
      if (!window) continue;
      // With --frames 3 this holds at frame 2. It comes before Swap because a GL back buffer's
      // contents are undefined afterwards. A run stopped early by a signal, a quit request or the
      // closing of the window never gets here for its last frame and writes no picture.
      if (opt.screenshot && opt.frames && frame + 1 == *opt.frames) {
        if (!engine::gpu::WritePng(*opt.screenshot, renderer->ReadScreen())) {
          std::fprintf(stderr, "vesk: cannot write %s\n", opt.screenshot->c_str());
          exitCode = 4;
        }
      }
      window->Swap();
      if (!window->vsync() && !opt.offscreen) {
        // A target of zero or less falls back to 60 frames per second.
        const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
        // last is when this frame's step began, so the sleep covers only what is left of the
        // frame: at 60 frames per second, 6 ms of work leaves about 10.7 ms. When the deadline has
        // already passed, the call returns at once.
        std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
      }
    }
  }
  // The world was destroyed at the end of the block above, so settings written during its teardown
  // are in the store before it closes. The log file closes last, which keeps it open for messages
  // from the two calls before it.
  store.Close();  // waits until every setting written is durable
  engine::Analytics::CloseStore();
  engine::Log::CloseFile();
  return exitCode;
}
