#include "engine/app/process_launcher.h"

#include "support/log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using engine::ProcessLauncher;

// Polls for a condition the child brings about; the deadline is generous and only stops a
// hang, it measures nothing.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// A reaped child leaves no /proc entry; a zombie keeps one in state Z.
bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  return !stat.is_open();
}

TEST(ProcessLauncherTest, ShellCharactersReachTheProgramAsOneLiteralArgument) {
  app_test::TempDir dir;
  const auto target = dir.path() / "a b; touch pwned $(id) `id` | *";
  const auto pid = ProcessLauncher::SpawnDetached({"touch", target.string()});
  ASSERT_TRUE(pid.has_value());
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(target); }));
  EXPECT_TRUE(Eventually([&] { return ProcessGone(*pid); }));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ProcessLauncherTest, AFinishedChildIsReapedAndLeavesNoZombie) {
  const auto pid = ProcessLauncher::SpawnDetached({"true"});
  ASSERT_TRUE(pid.has_value());
  EXPECT_TRUE(Eventually([&] { return ProcessGone(*pid); }));
}

TEST(ProcessLauncherTest, AMissingProgramOrEmptyArgvFailsWithALogLine) {
  testing_support::LogCapture log;
  EXPECT_FALSE(ProcessLauncher::SpawnDetached({"vesk-no-such-program-here", "x"}).has_value());
  EXPECT_FALSE(ProcessLauncher::SpawnDetached({}).has_value());
  EXPECT_FALSE(ProcessLauncher::SpawnDetached({"true", std::string("a\0b", 3)}).has_value());
  EXPECT_EQ(log.errors().size(), 3u);
}

}  // namespace
