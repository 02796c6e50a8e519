// The store on a troubled disk: a folder it cannot write, a disk with little room, a disk that
// fills up and gets room again. The disk is staged by a SQLite VFS (tests run as root, so file
// permissions cannot do it).
#include "engine/store/settings_store.h"

#include "fault_vfs.h"
#include "raw_store.h"
#include "support/log_capture.h"
#include "temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using store_testing::FaultVfs;
using store_testing::RawStore;
using store_testing::TempDir;

class StoreDiskTest : public ::testing::Test {
 protected:
  SettingsStore Reopen() { return SettingsStore::Open(dir_.path()); }
  std::filesystem::path file() const { return dir_.path() / SettingsStore::kFileName; }

  // `keys` strings of 1000 characters, all changed in each frame.
  static void WriteFrame(SettingsStore& store, int frame, int keys) {
    for (int k = 0; k < keys; ++k) store.SetString(fmt::format("k{}", k), std::string(1000, static_cast<char>('a' + (frame + k) % 26)));
    store.SetInt("frame", frame);
    store.EndFrame();
  }

  TempDir dir_;
};

TEST_F(StoreDiskTest, AFolderThatCannotBeWrittenStillGivesTheSavedSettings) {
  {
    auto store = Reopen();
    store.SetInt("level", 12);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Mara");
    ASSERT_TRUE(store.Save());
  }
  const auto before = RawStore(file()).Rows();
  {
    FaultVfs vfs;
    vfs.SetReadOnly(true);
    testing_support::LogCapture log;
    auto store = Reopen();
    EXPECT_EQ(store.GetInt("level"), 12);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("name"), "Mara");
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.CountContaining({file().string(), "changes will not be kept"}), 1);

    store.SetInt("level", 13);  // play goes on, in memory
    EXPECT_EQ(store.GetInt("level"), 13);
    EXPECT_FALSE(store.Save()) << "a save that reaches no file is not durable";
    store.Close();
    EXPECT_EQ(log.errors().size(), 1u) << "said once";
  }
  EXPECT_EQ(RawStore(file()).Rows().size(), before.size());
  EXPECT_EQ(RawStore(file()).Rows().at("level").integer, 12);
}

TEST_F(StoreDiskTest, TheLogStaysBoundedAndNeverFillsASmallDisk) {
  struct Case {
    const char* name;
    std::int64_t room;  // bytes the files may grow by; 0: no limit
  };
  // 8 keys of 1000 characters written in every one of 600 frames: some 3 MB of changes for 8 KB
  // of data.
  const Case cases[] = {{"a roomy disk", 0}, {"96 KiB left", 96 * 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_.path() / "");
    std::filesystem::create_directories(dir_.path());
    {
      auto store = Reopen();
      WriteFrame(store, 0, 8);
      ASSERT_TRUE(store.Save());
    }
    FaultVfs vfs;
    testing_support::LogCapture log;
    {
      auto store = Reopen();
      if (c.room > 0) vfs.SetRoom(c.room);
      int failed = 0;
      for (int frame = 1; frame <= 600; ++frame) {
        WriteFrame(store, frame, 8);
        failed += store.Save() ? 0 : 1;
      }
      EXPECT_EQ(failed, 0);
      EXPECT_FALSE(store.writeFailing());
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    EXPECT_LE(vfs.Largest("-wal"), 512 * 1024 + 64 * 1024) << "the log grew past its limit";
    auto rows = RawStore(file()).Rows();
    EXPECT_EQ(rows["frame"].integer, 600);
    EXPECT_EQ(rows["k3"].text, std::string(1000, static_cast<char>('a' + (600 + 3) % 26)));
  }
}

TEST_F(StoreDiskTest, AFullDiskFailsSavesUntilThereIsRoomThenCatchesUp) {
  FaultVfs vfs;
  testing_support::LogCapture log;
  auto store = Reopen();
  WriteFrame(store, 0, 8);
  ASSERT_TRUE(store.Save());
  vfs.SetRoom(0);
  for (int frame = 1; frame <= 3; ++frame) {
    WriteFrame(store, frame, 8);
    EXPECT_FALSE(store.Save()) << "a failed save reported as durable, frame " << frame;
    EXPECT_TRUE(store.writeFailing());
  }
  EXPECT_FALSE(store.Save()) << "nothing new, still not on disk";
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(RawStore(file()).Rows()["frame"].integer, 0);

  vfs.Unlimited();
  EXPECT_TRUE(store.Save()) << "room again: what failed is written without a new change";
  EXPECT_FALSE(store.writeFailing());
  EXPECT_EQ(RawStore(file()).Rows()["frame"].integer, 3);
  store.Close();
  EXPECT_EQ(Reopen().GetInt("frame"), 3);
}

}  // namespace
}  // namespace engine
