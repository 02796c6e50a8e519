// The automated player on the shipped game, through the executable as CI runs it: the same seed
// plays the same game, and a level with its key taken away cannot be finished, which shows the
// player only gets through what a person could.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef VESK_EXECUTABLE
namespace {

struct Outcome {
  int code = -1;
  std::string lines;  // the player's own lines, without the game's log
};

FILE* Start(const std::string& args) {
  const std::string cmd = std::string(VESK_EXECUTABLE) + " --headless " + args + " 2>/dev/null";
  return ::popen(cmd.c_str(), "r");
}

Outcome Finish(FILE* p) {
  Outcome out;
  if (!p) return out;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, p)) {
    const std::string line = buffer;
    if (line.rfind("frame ", 0) == 0 || line.rfind("stuck at", 0) == 0 || line.rfind("played", 0) == 0 ||
        line.rfind("FAILED", 0) == 0)
      out.lines += line;
  }
  const int status = ::pclose(p);
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// A folder of its own, removed afterwards.
struct TempDir {
  TempDir() : path(std::filesystem::temp_directory_path() / ("vesk-bot-test-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PlayTheGame, TheSameSeedPlaysTheSameGameFrameForFrame) {
  // Both at once: they share nothing but the asset folder, which they only read.
  FILE* first = Start("--play 1 --difficulty Baby --seed 3");
  FILE* second = Start("--play 1 --difficulty Baby --seed 3");
  const Outcome a = Finish(first), b = Finish(second);
  EXPECT_EQ(a.code, 0) << a.lines;
  // Every objective line carries its frame, and the last line the frame count and a hash of the
  // whole per-frame trace of position and view.
  EXPECT_NE(a.lines.find("level 1 finished in"), std::string::npos) << a.lines;
  EXPECT_NE(a.lines.find("; trace "), std::string::npos) << a.lines;
  EXPECT_EQ(a.lines, b.lines);
}

TEST(PlayTheGame, ALevelWithoutItsKeyIsStuckAtTheObjectiveThatNeedsIt) {
  const TempDir dir;
  const std::filesystem::path assets = dir.path / "assets";
  std::filesystem::copy(std::filesystem::path(VESK_SOURCE_DIR) / "assets", assets,
                        std::filesystem::copy_options::recursive);
  // Level 2 hides its brass key on the study table; take the key object out of the template.
  const std::filesystem::path level = assets / "levels" / "level_02.template.yaml";
  std::string text = ReadFile(level);
  const std::size_t key = text.find("  - template: templates/world/key.template.yaml\n    name: TheBrassKey\n");
  ASSERT_NE(key, std::string::npos) << "level 2 no longer has its brass key:\n" << text;
  const std::size_t end = text.find("\n  - ", key + 1);
  ASSERT_NE(end, std::string::npos);
  text.erase(key, end + 1 - key);
  // And every line that points at it, so the level still loads cleanly without it.
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find("/TheBrassKey") == std::string::npos) kept += line + "\n";
  std::ofstream(level) << kept;

  const Outcome o = Finish(Start("--assets " + assets.string() + " --play 2 --difficulty Baby --seed 1"));
  EXPECT_EQ(o.code, 1) << o.lines;
  EXPECT_NE(o.lines.find("stuck at level 2 \"Take the brass key from the study\" frame "), std::string::npos) << o.lines;
  EXPECT_NE(o.lines.find(" position ("), std::string::npos) << o.lines;
  EXPECT_EQ(o.lines.find("reached \"Take the brass key"), std::string::npos) << o.lines;
}

}  // namespace
#endif
