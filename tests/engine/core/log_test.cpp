/*
 * Checks what engine::Log leaves in its file and on stderr: the earlier run is kept on reopening,
 * nothing is written while disabled, and a file that stops accepting data is reported once. The
 * log is driven through static functions, so the state a test changes is put back before the test
 * ends. Directory names carry the process id, which keeps parallel runs apart.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

  // The first open creates vesk.log; the second open below turns that file into vesk.log.prev, so
  // each file must hold exactly one of the two messages.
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

// A log file on a full disk (here: past a file size limit, in a child) gives one clear line on
// stderr, not the logging library's own error for every line, and logging carries on.
TEST(LogTest, ALogFileThatCannotBeWrittenSaysSoOnceOnStderr) {
  const auto dir = std::filesystem::temp_directory_path() / ("vesk-log-full-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(err[1], 2);
    ::close(err[0]);
    // Even the bare messages, 24 to 26 characters each, add up to about 5,000 bytes over 200
    // lines, so the 4096-byte limit is certain to be reached.
    const rlimit limit{4096, 4096};
    ::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG, as on a full disk
    // Exit code 2 marks a failed setup. _exit skips the exit handlers and stream buffers the child
    // inherited from the test runner.
    if (!engine::Log::OpenFile(dir) || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    for (int i = 0; i < 200; ++i) engine::Log::Warning("line {} of a long session", i);
    engine::Log::Error("still logging");
    engine::Log::CloseFile();
    ::_exit(0);
  }
  ::close(err[1]);
  std::string output;
  char buffer[4096];
  // Reading before waitpid keeps the child from blocking on a full pipe. The loop ends only once
  // every write end is closed, including the parent's own.
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  ::close(err[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  std::size_t reports = 0;
  for (std::size_t at = 0; (at = output.find("cannot write the log file", at)) != std::string::npos; ++at) ++reports;
  EXPECT_EQ(reports, 1u) << output;
  EXPECT_NE(output.find((dir / "vesk.log").string()), std::string::npos) << output;
  EXPECT_EQ(output.find("LOG ERROR"), std::string::npos) << output;
  EXPECT_NE(output.find("still logging"), std::string::npos) << "stderr carries on";
  std::filesystem::remove_all(dir);
}

}  // namespace
