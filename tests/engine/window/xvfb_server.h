#pragma once
// A private X server for window tests: Xvfb on a display number of its own, stopped at the end.
// Synthetic input goes through xdotool; closing a window sends the window manager's delete
// message, as a desktop's close button does.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

class XvfbServer {
 public:
  XvfbServer() {
    display_ = 60 + static_cast<int>(::getpid() % 200);
    name_ = ":" + std::to_string(display_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto socket = "/tmp/.X11-unix/X" + std::to_string(display_);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ready_ = std::filesystem::exists(socket);
  }
  ~XvfbServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  [[nodiscard]] bool ready() const { return ready_; }
  [[nodiscard]] const std::string& display() const { return name_; }

  // Runs a command with DISPLAY set to this server; its standard output, trimmed.
  [[nodiscard]] std::string Run(const std::string& command) const {
    const std::string full = "DISPLAY=" + name_ + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(full.c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  // The first top-level window with this exact title, or 0.
  [[nodiscard]] unsigned long FindWindow(const std::string& title) const {
    const std::string id = Run("xdotool search --name '^" + title + "$'");
    return id.empty() ? 0 : std::stoul(id.substr(0, id.find('\n')));
  }

  // What a window manager's close button sends (Xlib stays in its own file: its macros clash).
  void RequestClose(unsigned long window) const;

 private:
  int display_ = 0;
  std::string name_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace testing_support
