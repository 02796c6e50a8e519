#include "engine/app/process_launcher.h"

#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// RAII for the two posix_spawn attribute objects so every early return cleans up.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  bool ok = false;

  SpawnSetup() {
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    if (posix_spawnattr_init(&attr) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return;
    }
    ok = true;
  }
  ~SpawnSetup() {
    if (!ok) return;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::optional<pid_t> ProcessLauncher::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) {
    Log::Error("ProcessLauncher: no program given");
    return std::nullopt;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv) {
    if (arg.find('\0') != std::string::npos) {
      Log::Error("ProcessLauncher: argument for '{}' holds a NUL byte", argv.front());
      return std::nullopt;
    }
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);

  SpawnSetup setup;
  if (!setup.ok) {
    Log::Error("ProcessLauncher: cannot prepare to start '{}'", argv.front());
    return std::nullopt;
  }
  // Our database and log files must not leak into the helper.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
  // Blocked or ignored signals in the game must not carry over; its own group keeps a Ctrl-C
  // on the game's terminal from reaching the browser launch.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setpgroup(&setup.attr, 0);
  posix_spawnattr_setflags(&setup.attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
  if (rc != 0) {
    Log::Error("ProcessLauncher: cannot start '{}': {}", argv.front(), std::strerror(rc));
    return std::nullopt;
  }
  // Reaping in a thread of its own leaves the game's SIGCHLD handling untouched.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return pid;
}

}  // namespace engine
