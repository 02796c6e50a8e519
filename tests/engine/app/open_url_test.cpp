#include "engine/app/application.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Application;

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ResetState();
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { Application::ResetState(); }

  std::vector<std::string> opened;
  testing_support::LogCapture log;
};

TEST_F(OpenUrlTest, WebUrlsReachTheOpenerAsExactlyOneArgument) {
  const std::vector<std::string> accepted = {
      "http://example.com",
      "https://example.com/store/item?id=42&ref=menu#reviews",
      "HTTPS://Example.COM/Path",
      "HtTp://localhost:8080/",
      "https://[2001:db8::1]:443/x",
      "https://example.com/a%20b/(c)!$'*+,;=~",
      "http://x?y",
  };
  for (const auto& url : accepted) {
    SCOPED_TRACE(url);
    opened.clear();
    EXPECT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(opened, std::vector<std::string>{url});
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(OpenUrlTest, AnythingElseIsRefusedWithOneLogLineAndNeverReachesTheOpener) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html,<script>alert(1)</script>",
      "ftp://x",
      "mailto:a@b",
      "http://",
      "https:///path",
      "http://:80/",
      "http:example.com",
      "http://exa mple.com",
      "http://example.com/a b",
      "http://example.com/\nx",
      "http://example.com/\tx",
      "http://example.com/\x7f",
      " http://example.com",
      "-http://x",
      "--help",
      "http://user:pass@example.com/",
      "http://example.com@evil.example/",
      "http://example.com:0/",
      "http://example.com:99999/",
      "http://example.com:8o/",
      "http://example.com/`id`",
      "http://example.com/\"q\"",
      "http://example.com/%zz",
      "http://example.com/%4",
      "http://exam_ple.com/",
      "http://[::1/",
      "http://ex\xc3\xa4mple.com/",
      std::string("http://example.com/\0x", 21),
      "http://example.com/" + std::string(3000, 'a'),
  };
  for (const auto& url : refused) {
    SCOPED_TRACE(testing::PrintToString(url));
    log.Clear();
    EXPECT_FALSE(Application::OpenURL(url));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.CountContaining({"OpenURL", "refused"}), 1);
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, RefusalLogShowsControlCharactersEscaped) {
  EXPECT_FALSE(Application::OpenURL("javascript:x\n\x1b[2J"));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string line = log.errors().front();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  EXPECT_NE(line.find("javascript:x\\x0a\\x1b[2J"), std::string::npos) << line;
}

TEST_F(OpenUrlTest, AnOpenerThatFailsMakesOpenUrlFailWithALogLine) {
  Application::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(log.CountContaining({"could not start", "https://example.com"}), 1);
}

}  // namespace
