/*
 * Backs the static Application interface with one AppState that all its methods share. Requests
 * such as quitting or a new frame rate are only stored here, for the main loop to read. URLs go
 * through UrlFilter before any opener sees them, and the data directory is settled once, on
 * request or on first use, with an empty path standing for failure.
 */
#include "engine/app/application.h"

#include "engine/app/process_launcher.h"
#include "engine/app/url_filter.h"
#include "engine/core/log.h"

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kUnlimitedFrameRate = -1;
constexpr int kMaxFrameRate = 1000;

// The member initialisers define the start-up state, because ResetState assigns a new AppState. An
// empty opener stands for xdg-open.
struct AppState {
  Application::UrlOpener opener;
  bool quitRequested = false;
  int targetFrameRate = kUnlimitedFrameRate;
  bool dataDirectoryResolved = false;
  std::filesystem::path dataDirectory;
  std::vector<std::pair<int, std::function<void()>>> backgroundHandlers;
  int nextToken = 1;
};

// Built on first call, so it is ready even when used during another file's static initialisation.
AppState& State() {
  static AppState state;
  return state;
}

// The refused text may hold anything, control characters included; the log gets a safe,
// shortened copy.
std::string Printable(std::string_view text) {
  // Counts input bytes, not output: each escaped byte becomes four characters, so 120 control
  // bytes followed by "..." give 483.
  constexpr std::size_t kMaxShown = 120;
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, as \x5c, so a literal "\x0a" in the input cannot be mistaken
    // for an escaped newline.
    if (c >= 0x20 && c < 0x7f && c != '\\')
      out += static_cast<char>(c);
    else
      out += fmt::format("\\x{:02x}", c);
  }
  if (text.size() > kMaxShown) out += "...";
  return out;
}

// True means only that the process started; how xdg-open fares afterwards is not known here.
bool OpenWithDesktop(const std::string& url) {
  return ProcessLauncher::SpawnDetached({"xdg-open", url}).has_value();
}

// An environment variable only counts when it names an absolute path (XDG rule).
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// Only picks a path; creating it is left to ResolveDataDirectory. An override is fixed against the
// current directory now, so a later change of directory does not move it: "saves/../data" given in
// /opt/game becomes /opt/game/data. A relative XDG_DATA_HOME is skipped and HOME is tried next.
std::optional<std::filesystem::path> ChooseDataDirectory(
    const std::optional<std::filesystem::path>& cliOverride) {
  if (cliOverride) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(*cliOverride, ec);
    if (ec) return std::nullopt;
    return absolute.lexically_normal();
  }
  if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / "vesk";
  if (auto home = AbsoluteFromEnv("HOME")) return *home / ".local" / "share" / "vesk";
  return std::nullopt;
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (auto why = UrlFilter::WhyRefused(url)) {
    Log::Error("Application::OpenURL refused '{}': {}", Printable(url), *why);
    return false;
  }
  const std::string copy(url);
  auto& opener = State().opener;
  // A replacement opener also gets only URLs that passed the filter. That is why the failure
  // message can log the URL as it is, while the refusal above needs Printable.
  const bool started = opener ? opener(copy) : OpenWithDesktop(copy);
  if (!started) Log::Error("Application::OpenURL could not start the opener for {}", copy);
  return started;
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
void Application::ResetQuit() { State().quitRequested = false; }

int Application::targetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  // 1 and 1000 are accepted; 0, -5 and 1001 all end up as -1 with a warning.
  if (framesPerSecond != kUnlimitedFrameRate &&
      (framesPerSecond < 1 || framesPerSecond > kMaxFrameRate)) {
    Log::Warning("Application::SetTargetFrameRate({}) is out of range; running unlimited",
                 framesPerSecond);
    framesPerSecond = kUnlimitedFrameRate;
  }
  State().targetFrameRate = framesPerSecond;
}

bool Application::ResolveDataDirectory(const std::optional<std::filesystem::path>& cliOverride) {
  auto& s = State();
  // Set before anything can fail, so dataDirectory() does not retry and log again on every call
  // after a failure. Calling this method again does start over, and clearing the path keeps an
  // earlier result from outliving a failed attempt.
  s.dataDirectoryResolved = true;
  s.dataDirectory.clear();
  // An empty --data-dir is a bad path like any other, not a request for the default.
  if (cliOverride && cliOverride->empty()) {
    Log::Error("The user data directory given is empty: give --data-dir a folder");
    return false;
  }
  const auto chosen = ChooseDataDirectory(cliOverride);
  if (!chosen) {
    Log::Error("No user data directory: give --data-dir or set HOME");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(*chosen, ec);
  // is_directory writes to ec again, so the message covers an error from either call; a clear ec
  // here means the path exists but is something else.
  if (ec || !std::filesystem::is_directory(*chosen, ec)) {
    Log::Error("Cannot create the user data directory {}: {}", chosen->string(),
               ec ? ec.message() : "not a directory");
    return false;
  }
  s.dataDirectory = *chosen;
  return true;
}

// The reference points into the shared state, so a later ResolveDataDirectory or ResetState
// changes what it shows. Copy the path to keep it.
const std::filesystem::path& Application::dataDirectory() {
  if (!State().dataDirectoryResolved) (void)ResolveDataDirectory();
  return State().dataDirectory;
}

std::string_view Application::platform() { return "linux"; }
bool Application::isMobilePlatform() { return false; }

int Application::AddBackgroundHandler(std::function<void()> handler) {
  auto& s = State();
  const int token = s.nextToken++;
  s.backgroundHandlers.emplace_back(token, std::move(handler));
  return token;
}

// A token that is unknown or already removed matches nothing and is ignored.
void Application::RemoveBackgroundHandler(int token) {
  std::erase_if(State().backgroundHandlers,
                [token](const auto& entry) { return entry.first == token; });
}

void Application::NotifyBackground() {
  // A copy, so a handler may add or remove handlers.
  const auto handlers = State().backgroundHandlers;
  // Because the copy is walked, a handler removed during this pass still runs in it, and one added
  // waits for the next notification.
  for (const auto& [token, handler] : handlers) handler();
}

void Application::ResetState() {
  // If tokens 1 and 2 were handed out before the reset, the next handler gets 3, and removing 2
  // then has no effect.
  const int nextToken = State().nextToken;
  State() = AppState{};
  // Tokens stay unique across resets so a stale token never removes a new handler.
  State().nextToken = nextToken;
}

}  // namespace engine
