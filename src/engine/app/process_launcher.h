#pragma once
// Starts a helper program (the desktop's URL opener) without a shell and without waiting for it.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace engine {

class ProcessLauncher {
 public:
  // argv[0] is looked up on PATH; every element reaches the program as exactly one argument.
  // The child gets its own process group, default signal handling and only fds 0-2; a detached
  // thread reaps it so no zombie is left. Returns the child's pid, or nullopt (logged) when the
  // program cannot be started. [Limit: argv non-empty, no element containing a NUL byte]
  [[nodiscard]] static std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv);
};

}  // namespace engine
