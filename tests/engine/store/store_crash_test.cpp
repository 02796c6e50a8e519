// Kills a process that writes the store frame after frame, at random moments, and checks that the
// file it leaves holds exactly the state after some frame, no older than its last finished Save.
#include "engine/store/settings_store.h"

#include "raw_store.h"
#include "support/log_capture.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

constexpr int kKeys = 24;
constexpr int kSaveEvery = 4;  // frames
constexpr int kKills = 80;

std::string Key(int k) { return fmt::format("k{}", k); }
// Each frame writes two keys of three, so the state after every frame is different.
bool Written(int key, int frame) { return (frame + key) % 3 != 0; }
std::int32_t ValueOf(int key, int frame) { return frame * 100 + key; }

constexpr int kOpened = 0;  // first report: the store is open; then frames whose Save returned

void Report(int fd, int message) {
  if (::write(fd, &message, sizeof message) != sizeof message) ::_exit(3);
}

// The child: continues from the frame the file holds, reporting each finished Save's frame.
[[noreturn]] void WriteFramesUntilKilled(const std::filesystem::path& dir, int reportFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = SettingsStore::Open(dir);
  Report(reportFd, kOpened);
  for (int frame = store.GetInt("frame") + 1; frame < 1'000'000; ++frame) {
    for (int k = 0; k < kKeys; ++k)
      if (Written(k, frame)) store.SetInt(Key(k), ValueOf(k, frame));
    store.SetInt("frame", frame);
    store.SetFloat("half", static_cast<float>(frame) / 2.f);
    if (frame % 2 != 0) {
      store.SetString("odd", fmt::format("odd-{}", frame));
    } else {
      store.DeleteKey("odd");
    }
    store.EndFrame();
    if (frame % kSaveEvery == 0) {
      store.Save();
      Report(reportFd, frame);
    }
  }
  ::_exit(0);
}

// Checks that the store holds exactly the state after frame `frame` of the sequence above.
void ExpectStateAfter(const SettingsStore& store, int frame) {
  std::size_t expected = frame > 0 ? 2 : 0;  // "frame" and "half"
  for (int k = 0; k < kKeys; ++k) {
    int last = frame;
    while (last > 0 && !Written(k, last)) --last;
    if (last == 0) {
      EXPECT_FALSE(store.HasKey(Key(k))) << Key(k);
      continue;
    }
    ++expected;
    EXPECT_EQ(store.GetInt(Key(k), -1), ValueOf(k, last)) << Key(k) << " at frame " << frame;
  }
  if (frame > 0) {
    EXPECT_EQ(store.GetFloat("half", -1.f), static_cast<float>(frame) / 2.f);
  }
  if (frame % 2 != 0) {
    ++expected;
    EXPECT_EQ(store.GetString("odd"), fmt::format("odd-{}", frame));
  }
  EXPECT_EQ(store.size(), expected) << "entries that were never written";
}

TEST(StoreCrashTest, KilledWriterLeavesTheStateOfAFrameNoOlderThanItsLastSave) {
  store_testing::TempDir dir;
  const auto file = dir.path() / SettingsStore::kFileName;
  const unsigned seed = 20240611u;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(500, 12'000);
  SCOPED_TRACE(fmt::format("seed {}", seed));

  int durable = 0;  // highest frame a child reported saved, over all runs
  for (int kill = 0; kill < kKills && !::testing::Test::HasFailure(); ++kill) {
    SCOPED_TRACE(fmt::format("kill {}", kill));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteFramesUntilKilled(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    // Most kills land while frames are written; every fourth counts from the fork, so some land
    // while the store is being opened or created.
    if (kill % 4 != 0) {
      pollfd opened{fds[0], POLLIN, 0};
      int message = -1;
      ASSERT_EQ(::poll(&opened, 1, 10'000), 1) << "the child did not open the store";
      ASSERT_EQ(::read(fds[0], &message, sizeof message), static_cast<ssize_t>(sizeof message));
      ASSERT_EQ(message, kOpened);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    int reported = 0;
    while (::read(fds[0], &reported, sizeof reported) == sizeof reported)
      durable = std::max(durable, reported);
    ::close(fds[0]);

    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(durable, 0) << "a saved store disappeared";
      continue;
    }
    {
      store_testing::RawStore raw(file, /*readOnly=*/false);
      ASSERT_EQ(raw.IntegrityCheck(), "ok");
    }
    testing_support::LogCapture log;
    const auto store = SettingsStore::Open(dir.path());
    ASSERT_TRUE(log.errors().empty()) << log.errors()[0];
    const int frame = store.GetInt("frame");
    ASSERT_GE(frame, durable) << "a finished Save was lost";
    ExpectStateAfter(store, frame);
  }
  EXPECT_GT(durable, 0) << "no child got as far as a finished Save";
}

}  // namespace
}  // namespace engine
