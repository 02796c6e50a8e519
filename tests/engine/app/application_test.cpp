#include "engine/app/application.h"

#include "scoped_env.h"
#include "support/log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Application;
namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::ResetState(); }
  void TearDown() override { Application::ResetState(); }
};

TEST_F(ApplicationTest, DataDirectoryComesFromOverrideThenAbsoluteXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> cliOverride;  // relative to the temp dir when not absolute
    std::optional<std::string> xdg;          // "@" stands for the temp dir
    std::optional<std::string> home;
    std::string expected;  // relative to the temp dir
  };
  const std::vector<Case> cases = {
      {"override wins over both", "cli/dir", "@/xdg", "@/home", "cli/dir"},
      {"absolute XDG_DATA_HOME", std::nullopt, "@/xdg", "@/home", "xdg/vesk"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, "rel/xdg", "@/home",
       "home/.local/share/vesk"},
      {"empty XDG_DATA_HOME is ignored", std::nullopt, "", "@/home", "home/.local/share/vesk"},
      {"HOME when XDG_DATA_HOME is unset", std::nullopt, std::nullopt, "@/home",
       "home/.local/share/vesk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app_test::TempDir tmp;
    auto expand = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (!v || v->rfind('@', 0) != 0) return v;
      return tmp.path().string() + v->substr(1);
    };
    app_test::ScopedEnv xdg("XDG_DATA_HOME", expand(c.xdg));
    app_test::ScopedEnv home("HOME", expand(c.home));
    std::optional<fs::path> cli;
    if (c.cliOverride) cli = tmp.path() / *c.cliOverride;

    ASSERT_TRUE(Application::ResolveDataDirectory(cli));
    EXPECT_EQ(Application::dataDirectory(), tmp.path() / c.expected);
    EXPECT_TRUE(fs::is_directory(tmp.path() / c.expected));
  }
}

TEST_F(ApplicationTest, RelativeOverrideIsMadeAbsolute) {
  app_test::TempDir tmp;
  const auto cwd = fs::current_path();
  fs::current_path(tmp.path());
  const bool ok = Application::ResolveDataDirectory(fs::path("save/../data"));
  fs::current_path(cwd);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Application::dataDirectory(), tmp.path() / "data");
  EXPECT_TRUE(Application::dataDirectory().is_absolute());
}

TEST_F(ApplicationTest, NoUsableLocationFailsWithALogLine) {
  testing_support::LogCapture log;
  app_test::TempDir tmp;
  {
    app_test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    app_test::ScopedEnv home("HOME", "relative/home");
    EXPECT_FALSE(Application::ResolveDataDirectory());
  }
  // A file standing where the folder should be.
  std::ofstream(tmp.path() / "taken") << "x";
  EXPECT_FALSE(Application::ResolveDataDirectory(tmp.path() / "taken"));
  EXPECT_TRUE(Application::dataDirectory().empty());
  // An empty --data-dir with a usable home: an error, not the home folder.
  {
    app_test::ScopedEnv xdg("XDG_DATA_HOME", tmp.path().string());
    EXPECT_FALSE(Application::ResolveDataDirectory(fs::path()));
    EXPECT_TRUE(Application::dataDirectory().empty());
    EXPECT_FALSE(fs::exists(tmp.path() / "vesk"));
  }
  EXPECT_EQ(log.errors().size(), 3u);
  EXPECT_EQ(log.CountContaining({"empty", "--data-dir"}), 1);
}

TEST_F(ApplicationTest, DataDirectoryResolvesOnFirstUse) {
  app_test::TempDir tmp;
  app_test::ScopedEnv xdg("XDG_DATA_HOME", tmp.path().string());
  EXPECT_EQ(Application::dataDirectory(), tmp.path() / "vesk");
  EXPECT_TRUE(fs::is_directory(tmp.path() / "vesk"));
}

TEST_F(ApplicationTest, QuitIsAFlagTheLoopReadsAndTestsReset) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, TargetFrameRateDefaultsToUnlimitedAndRefusesNonsense) {
  testing_support::LogCapture log;
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  for (int bad : {0, -2, 1001}) {
    Application::SetTargetFrameRate(30);
    Application::SetTargetFrameRate(bad);
    EXPECT_EQ(Application::targetFrameRate(), -1) << bad;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  Application::SetTargetFrameRate(-1);
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(ApplicationTest, BackgroundHandlersRunInOrderAndCanBeRemovedEvenFromAHandler) {
  std::vector<std::string> calls;
  int second = 0;
  Application::AddBackgroundHandler([&] { calls.push_back("first"); });
  second = Application::AddBackgroundHandler([&] {
    calls.push_back("second");
    Application::RemoveBackgroundHandler(second);
  });
  Application::AddBackgroundHandler([&] { calls.push_back("third"); });

  Application::NotifyBackground();
  Application::NotifyBackground();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
}

TEST_F(ApplicationTest, DesktopPlatform) {
  EXPECT_EQ(Application::platform(), "linux");
  EXPECT_FALSE(Application::isMobilePlatform());
}

}  // namespace
