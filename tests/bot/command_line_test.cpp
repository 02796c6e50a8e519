// `vesk --headless --play`: bad values are refused before anything starts, with what is wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#ifdef VESK_EXECUTABLE
namespace {

// A code of -1 marks a command that could not be started or did not exit normally; it equals none
// of the codes in the table.
struct Outcome {
  int code = -1;
  std::string output;
};

Outcome RunVesk(const std::string& args) {
  // Standard error is folded into the output, so the cases find a refusal on whichever stream it
  // was printed.
  const std::string cmd = std::string(VESK_EXECUTABLE) + " " + args + " 2>&1";
  Outcome out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) out.output += buffer;
  const int status = ::pclose(p);
  // pclose returns a wait status, so the exit code has to be unpacked from it; a process ended by
  // a signal has none.
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(PlayCommandLine, RefusesBadValuesBeforeAnythingStarts) {
  const struct {
    const char* args;
    int code;
    const char* says;
  } cases[] = {
      {"--headless --play 0 --difficulty Baby", 2, "'0' has level 0, outside 1 to 40"},
      {"--headless --play 3-1 --difficulty Baby", 2, "runs backwards"},
      {"--headless --play 1 --difficulty Easy", 2, "--difficulty wants Baby, Ghost or NightMare, not 'Easy'"},
      {"--headless --play 1", 2, "--play needs --difficulty"},
      {"--play 1 --difficulty Baby", 2, "needs --headless"},
      {"--headless --seed 3 --frames 1", 2, "go with --play"},
      {"--headless --play 1 --difficulty Baby --seed -3", -2, "--seed"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunVesk(c.args);
    // CLI11's own refusals exit with its code; ours use 2 (bad request).
    if (c.code == -2) EXPECT_NE(o.code, 0) << c.args;  // any refusal
    else EXPECT_EQ(o.code, c.code) << c.args << "\n" << o.output;
    // Six of the seven rows expect code 2, so only the text shows that the refusal had the
    // intended reason.
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
  }
}

}  // namespace
#endif
