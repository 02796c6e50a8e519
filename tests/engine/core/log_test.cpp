#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogTest, FileKeepsThePreviousRunAndDisabledWritesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / ("vesk-log-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  testing_support::LogCapture capture;  // keeps stderr quiet

  ASSERT_TRUE(engine::Log::OpenFile(dir));
  engine::Log::Error("first run {}", 1);
  engine::Log::CloseFile();
  ASSERT_TRUE(engine::Log::OpenFile(dir));
  engine::Log::Warning("second run");
  engine::Log::SetEnabled(false);
  engine::Log::Error("silenced");
  engine::Log::SetEnabled(true);
  engine::Log::CloseFile();

  const std::string prev = Read(dir / "vesk.log.prev");
  const std::string now = Read(dir / "vesk.log");
  EXPECT_NE(prev.find("first run 1"), std::string::npos);
  EXPECT_NE(now.find("second run"), std::string::npos);
  EXPECT_EQ(now.find("first run"), std::string::npos);
  EXPECT_EQ(now.find("silenced"), std::string::npos);
  ASSERT_EQ(capture.lines().size(), 2u) << "sinks see nothing while disabled";
  EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
  std::filesystem::remove_all(dir);
}

}  // namespace
