// Kills a process that writes the settings store frame after frame with SIGKILL at random
// moments, again and again, and checks after each kill that the file holds exactly the state
// after some frame, no older than the last Save the writer saw finish. Every tenth run starts
// from no file at all and is killed within the first milliseconds, so kills land while the file
// is being created and opened. Not a ctest (it runs for minutes):
//   build/release/bench/store_crash [--kills N] [--seed S] [--dir DIR]
// Prints a summary and exits 0 only when nothing was lost, torn or damaged.
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 24;
constexpr int kSaveEvery = 4;  // frames
constexpr int kOpened = 0;     // first report: the store is open; then frames whose Save returned
constexpr int kFreshEvery = 10;

std::string Key(int k) { return fmt::format("k{}", k); }
bool Written(int key, int frame) { return (frame + key) % 3 != 0; }
std::int32_t ValueOf(int key, int frame) { return frame * 100 + key; }

void Report(int fd, int message) {
  if (::write(fd, &message, sizeof message) != sizeof message) ::_exit(3);
}

[[noreturn]] void WriteFramesUntilKilled(const fs::path& dir, int reportFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = engine::SettingsStore::Open(dir);
  Report(reportFd, kOpened);
  for (int frame = store.GetInt("frame") + 1; frame < 100'000'000; ++frame) {
    for (int k = 0; k < kKeys; ++k)
      if (Written(k, frame)) store.SetInt(Key(k), ValueOf(k, frame));
    store.SetInt("frame", frame);
    store.SetFloat("half", static_cast<float>(frame) / 2.f);
    if (frame % 2 != 0) {
      store.SetString("odd", fmt::format("odd-{}", frame));
    } else {
      store.DeleteKey("odd");
    }
    store.EndFrame();
    if (frame % kSaveEvery == 0 && store.Save()) Report(reportFd, frame);
  }
  ::_exit(0);
}

// Why the store does not hold exactly the state after `frame`, or empty.
std::string StateProblem(const engine::SettingsStore& store, int frame) {
  std::size_t expected = frame > 0 ? 2 : 0;
  for (int k = 0; k < kKeys; ++k) {
    int last = frame;
    while (last > 0 && !Written(k, last)) --last;
    if (last == 0) {
      if (store.HasKey(Key(k))) return fmt::format("{} present at frame {}", Key(k), frame);
      continue;
    }
    ++expected;
    if (store.GetInt(Key(k), -1) != ValueOf(k, last))
      return fmt::format("{} is {} at frame {}, not {}", Key(k), store.GetInt(Key(k), -1), frame, ValueOf(k, last));
  }
  if (frame > 0 && store.GetFloat("half", -1.f) != static_cast<float>(frame) / 2.f) return "half is torn";
  if (frame % 2 != 0) {
    ++expected;
    if (store.GetString("odd") != fmt::format("odd-{}", frame)) return "odd is torn";
  }
  if (store.size() != expected) return fmt::format("{} entries, not {}", store.size(), expected);
  return {};
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = 20241225u;
  fs::path dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--kills") kills = std::atoi(argv[i + 1]);
    else if (flag == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (flag == "--dir") dir = argv[i + 1];
  }
  bool ownDir = false;
  if (dir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "vesk-store-crash-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    dir = pattern;
    ownDir = true;
  }
  fs::create_directories(dir);
  const fs::path file = dir / engine::SettingsStore::kFileName;
  int errorsLogged = 0;
  std::string lastError;
  engine::Log::SetStderr(false);
  (void)engine::Log::AddSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Error) {
      ++errorsLogged;
      lastError = message;
    }
  });

  std::mt19937 random(seed);
  std::uniform_int_distribution<int> runningUs(500, 12'000);
  std::uniform_int_distribution<int> creatingUs(0, 4'000);
  int durable = 0;  // highest frame a writer saw saved since the file was last started afresh
  int killedOpening = 0, killedCreating = 0, killedWriting = 0, fresh = 0, highest = 0;
  int createdNone = 0, createdHalf = 0, createdInPlace = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kills; ++kill) {
    const bool fromNothing = kill % kFreshEvery == 0;
    if (fromNothing) {
      for (const char* suffix : {"", "-wal", "-shm", ".new", ".new-wal", ".new-shm"}) fs::remove(fs::path(file.string() + suffix));
      durable = 0;
      ++fresh;
    }
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(fds[0]);
      WriteFramesUntilKilled(dir, fds[1]);
    }
    ::close(fds[1]);
    bool opened = false;
    if (!fromNothing && kill % 4 != 0) {
      // Most kills land while frames are written: wait for the store to be open first.
      pollfd ready{fds[0], POLLIN, 0};
      int message = -1;
      if (::poll(&ready, 1, 10'000) != 1 || ::read(fds[0], &message, sizeof message) != sizeof message ||
          message != kOpened) {
        std::fprintf(stderr, "kill %d: the writer did not open the store\n", kill);
        return 1;
      }
      opened = true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(fromNothing ? creatingUs(random) : runningUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "kill %d: the writer ended on its own (status %d)\n", kill, status);
      return 1;
    }
    int reported = 0;
    bool sawOpen = opened;
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (::read(fds[0], &reported, sizeof reported) == sizeof reported) {
      if (reported == kOpened) sawOpen = true;
      durable = std::max(durable, reported);
    }
    ::close(fds[0]);
    if (!sawOpen) (fromNothing ? killedCreating : killedOpening) += 1;
    else ++killedWriting;
    if (!sawOpen && fromNothing) {
      // Where the creation was: not begun, half-made beside the file, or renamed into place.
      if (fs::exists(file)) ++createdInPlace;
      else if (fs::exists(fs::path(file.string() + ".new"))) ++createdHalf;
      else ++createdNone;
    }

    if (!fs::exists(file)) {
      if (durable != 0) {
        std::fprintf(stderr, "kill %d: a saved store disappeared (frame %d)\n", kill, durable);
        return 1;
      }
      continue;
    }
    if (const std::string verdict = IntegrityCheck(file); verdict != "ok") {
      std::fprintf(stderr, "kill %d: integrity check: %s\n", kill, verdict.c_str());
      return 1;
    }
    const int before = errorsLogged;
    const auto store = engine::SettingsStore::Open(dir);
    if (errorsLogged != before) {
      std::fprintf(stderr, "kill %d: opening logged an error: %s\n", kill, lastError.c_str());
      return 1;
    }
    const int frame = store.GetInt("frame");
    if (frame < durable) {
      std::fprintf(stderr, "kill %d: a finished Save was lost: frame %d, saved %d\n", kill, frame, durable);
      return 1;
    }
    if (const std::string problem = StateProblem(store, frame); !problem.empty()) {
      std::fprintf(stderr, "kill %d: not the state of a frame: %s\n", kill, problem.c_str());
      return 1;
    }
    highest = std::max(highest, frame);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "store crash: %d SIGKILLs in %.0f s (seed %u): %d while frames were written, %d while an existing store "
      "was opened, %d while a new file was created or opened (after the kill: %d no file yet, %d half-made "
      "beside it, %d in place); %d runs from no file; highest frame %d; nothing lost, torn or damaged\n",
      kills, seconds, seed, killedWriting, killedOpening, killedCreating, createdNone, createdHalf, createdInPlace,
      fresh, highest);
  if (ownDir) fs::remove_all(dir);
  return 0;
}
