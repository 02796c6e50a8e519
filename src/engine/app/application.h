#pragma once
// Process-wide application services: opening web pages, quitting, the frame-rate target, the
// user data directory and going to the background. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Starts the opener for a URL that passed UrlFilter; returns whether it was started.
  using UrlOpener = std::function<bool(const std::string& url)>;

  // Opens a web page in the desktop's browser (xdg-open, no shell, not waited for). Anything but
  // an http/https URL is refused with one logged error and returns false; see UrlFilter.
  [[nodiscard]] static bool OpenURL(std::string_view url);
  // Replaces the launcher (tests record instead of spawning); an empty function restores xdg-open.
  static void SetUrlOpener(UrlOpener opener);

  // Asks the main loop to stop after the current frame.
  static void Quit();
  [[nodiscard]] static bool quitRequested();
  static void ResetQuit();

  // Frames per second the main loop aims for; -1 = unlimited (the default).
  // [Limit: -1 or 1..1000; anything else is logged and becomes -1]
  [[nodiscard]] static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Picks and creates the user data directory: `cliOverride` (from --data-dir, made absolute)
  // if given, else $XDG_DATA_HOME/vesk when XDG_DATA_HOME is set and absolute, else
  // $HOME/.local/share/vesk. Returns false (logged, directory left empty) when none can be made,
  // and for an empty `cliOverride` (never the default in its place).
  [[nodiscard]] static bool ResolveDataDirectory(
      const std::optional<std::filesystem::path>& cliOverride = std::nullopt);
  // The resolved directory; resolves without an override on first use. Empty when that fails.
  [[nodiscard]] static const std::filesystem::path& dataDirectory();

  [[nodiscard]] static std::string_view platform();  // "linux"
  [[nodiscard]] static bool isMobilePlatform();

  // Handlers run, in the order added, when the game goes to the background (phones) so stores
  // can save. Returns a token for RemoveBackgroundHandler.
  static int AddBackgroundHandler(std::function<void()> handler);
  static void RemoveBackgroundHandler(int token);
  static void NotifyBackground();

  // Back to start-up state (tests): default opener, no quit, unlimited frame rate, data
  // directory unresolved, no background handlers.
  static void ResetState();
};

}  // namespace engine
