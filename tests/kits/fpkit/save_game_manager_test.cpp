/*
 * Saves and restores small test components through the save manager and checks the file in
 * between. Saving asks each saveable for a record and writes it under that object's key; loading
 * parses the file and hands each record back by key. A bad file must be refused as a whole, before
 * a single object is touched, and a failed save must leave the earlier file intact. The last tests
 * drive the file layer directly, without a world, including writes cut short by a size limit.
 */
#include "kits/fpkit/save_game_manager.h"

#include "kits/fpkit/register_types.h"
#include "kits/fpkit/save_file.h"
#include "kits/fpkit/saveable_object.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace {

// Keeps one flag, as the house's props do, plus a counter and a level for the other fields.
class Prop : public fpkit::SaveableObject {
  VESK_TYPE(Prop, fpkit::SaveableObject)
 public:
  bool flag = false;
  int counter = 0;
  float level = 0.f;
  // Counts RestoreState() calls, so a test can tell that a refused load touched nothing even where
  // the values would have been the same.
  int restored = 0;

  // The record is filled by position: name, integer, float, then bool.
  fpkit::SaveRecord CaptureState() const override { return {name(), counter, level, flag}; }
  void RestoreState(const fpkit::SaveRecord& r) override {
    ++restored;
    counter = r.intValue;
    level = r.floatValue;
    flag = r.boolValue;
    // A restored flag of false turns the object off, so later saves and loads have to find
    // inactive objects too.
    gameObject().SetActive(flag);
  }
};

// A directory of its own for each test, removed with the object. The process id separates
// processes and the counter separates instances within one.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> n{0};
    path_ = std::filesystem::temp_directory_path() /
            ("fpkit-save-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it escaped a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Gives an empty string when the file cannot be opened, so a missing file compares unequal to any
// saved text.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets up one manager and three props whose keys come from their names unless a test sets saveId.
// The directory is declared before the world and so outlives it.
struct SaveTest : ::testing::Test {
  SaveTest() {
    fpkit::RegisterFpkitTypes();
    manager = &w.Make("SaveManager").AddComponent<fpkit::SaveGameManager>();
    manager->SetDirectory(dir.path());
    for (const char* name : {"FuseBox", "Portal", "Note"}) props.push_back(&w.Make(name).AddComponent<Prop>());
  }
  // Replaces the save file's content directly, past the manager, to plant text that it would not
  // write itself.
  void Write(const std::string& text) {
    std::ofstream out(manager->savePath(), std::ios::trunc);
    out << text;
  }

  TempDir dir;
  testing_support::TestWorld w;
  fpkit::SaveGameManager* manager = nullptr;
  std::vector<Prop*> props;
};

TEST_F(SaveTest, RoundTripOfThreeSaveables) {
  props[0]->flag = true;
  props[0]->counter = -7;
  props[1]->flag = false;  // restored inactive: it must still be found on the next load
  props[1]->level = 2.5f;
  props[2]->flag = true;
  // The largest 32-bit signed integer, to show that the file keeps full range. The floats used
  // here, 2.5 and -0.125, are exact in binary, so they can be compared with ==.
  props[2]->counter = 2147483647;
  props[2]->level = -0.125f;
  int saved = 0;
  manager->onSaved.AddListener([&] { ++saved; });
  ASSERT_TRUE(manager->SaveGame());
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(manager->HasSavedGame());
  EXPECT_FALSE(std::filesystem::exists(manager->savePath().string() + ".tmp")) << "no temporary file left";

  // Changes all three values of each prop, so a field the load skipped could not pass by still
  // holding its old value.
  for (Prop* p : props) {
    p->flag = !p->flag;
    p->counter = 1;
    p->level = 9.f;
  }
  ASSERT_TRUE(manager->LoadGame());
  EXPECT_EQ((std::vector<bool>{props[0]->flag, props[1]->flag, props[2]->flag}), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(props[0]->counter, -7);
  EXPECT_EQ(props[1]->level, 2.5f);
  EXPECT_EQ(props[2]->counter, 2147483647);
  EXPECT_EQ(props[2]->level, -0.125f);
  EXPECT_FALSE(props[1]->gameObject().activeSelf());

  props[1]->flag = true;  // inactive objects are saved and restored too
  ASSERT_TRUE(manager->SaveGame());
  // Setting the flag alone does not touch the object, which is still inactive from the load above.
  // The next load has to find it in that state and switch it on.
  props[1]->flag = false;
  ASSERT_TRUE(manager->LoadGame());
  EXPECT_TRUE(props[1]->flag);
  EXPECT_TRUE(props[1]->gameObject().activeSelf());
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(SaveTest, FileHoldsEachRecordUnderItsKey) {
  props[0]->flag = true;
  // An explicit saveId replaces the key made from the object's path; the portal, which has none,
  // is stored as "/Portal".
  props[0]->saveId = "fuse-box";
  ASSERT_TRUE(manager->SaveGame());
  std::vector<fpkit::SaveEntry> entries;
  ASSERT_TRUE(fpkit::SaveFile::Parse(ReadAll(manager->savePath()), entries));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "fuse-box");
  EXPECT_EQ(entries[0].record, (fpkit::SaveRecord{"FuseBox", 0, 0.f, true}));
  EXPECT_EQ(entries[1].key, "/Portal");
}

TEST_F(SaveTest, SharedKeyFailsAndKeepsTheLastGoodSave) {
  props[0]->flag = true;
  ASSERT_TRUE(manager->SaveGame());
  const std::string good = ReadAll(manager->savePath());
  // By its own path this prop would not clash; the explicit id is what collides with the portal's
  // path key.
  w.Make("Twin").AddComponent<Prop>().saveId = "/Portal";  // claims the portal's key
  EXPECT_FALSE(manager->SaveGame());
  EXPECT_EQ(ReadAll(manager->savePath()), good);
  EXPECT_EQ(w.log().CountContaining({"/Portal", "saveId"}), 1);
  // Flipped so that the load has something to put back: the flag can be true again just by coming
  // from the file.
  props[0]->flag = false;
  EXPECT_TRUE(manager->LoadGame()) << "the earlier save still loads";
  EXPECT_TRUE(props[0]->flag);
}

// Two props of one name in one place (a level with two fuse boxes) keep separate records, and
// so does a second saveable on one object.
TEST_F(SaveTest, SameNamedSiblingsAndSecondSaveablesGetTheirOwnKeys) {
  engine::GameObject& room = w.Make("Room");
  Prop& first = w.Make("Box", &room).AddComponent<Prop>();
  Prop& second = w.Make("Box", &room).AddComponent<Prop>();
  Prop& third = w.Make("Box", &room).AddComponent<Prop>();
  // A second saveable on the second box, which therefore shares that box's path.
  Prop& extra = second.gameObject().AddComponent<Prop>();
  w.Make("Other", &room);
  // The first of its kind keeps the plain path and later ones count from 2: "#2" for the second
  // sibling of that name, ":2" for the second saveable on one object. Together they give
  // "/Room/Box#2:2".
  EXPECT_EQ(first.saveKey(), "/Room/Box");
  EXPECT_EQ(second.saveKey(), "/Room/Box#2");
  EXPECT_EQ(third.saveKey(), "/Room/Box#3");
  EXPECT_EQ(extra.saveKey(), "/Room/Box#2:2");

  second.counter = 2;
  third.counter = 3;
  extra.counter = 4;
  ASSERT_TRUE(manager->SaveGame());
  // Set to a value that none of them saved, so the first box has to come back to 0 as well.
  for (Prop* p : {&first, &second, &third, &extra}) p->counter = -1;
  ASSERT_TRUE(manager->LoadGame());
  EXPECT_EQ(first.counter, 0);
  EXPECT_EQ(second.counter, 2);
  EXPECT_EQ(third.counter, 3);
  EXPECT_EQ(extra.counter, 4);
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(SaveTest, DamagedFileIsRefusedAndNothingChanges) {
  ASSERT_TRUE(manager->SaveGame());
  const std::string good = ReadAll(manager->savePath());
  // Valid on its own, so in the last case below the repeated key is the sole fault.
  const std::string entry = R"({"key":"/FuseBox","name":"FuseBox","int":0,"float":0.0,"bool":true})";
  struct Case {
    const char* name;
    std::string text;
  };
  // The texts range from no JSON at all to a single bad field. In the range cases 4294967296 is
  // 2^32, too big for a 32-bit integer, and 1e300 is far above the largest float, about 3.4e38;
  // both are well-formed JSON numbers, so the parser has to check the range itself.
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "this is not a saved game"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"not an object", "[1, 2, 3]"},
      {"no version", R"({"objects": []})"},
      {"a later version", R"({"version": 2, "objects": []})"},
      {"objects not a list", R"({"version": 1, "objects": {}})"},
      {"a field missing", R"({"version": 1, "objects": [{"key":"/FuseBox","name":"FuseBox","int":0,"float":0.0}]})"},
      {"a field of the wrong type",
       R"({"version": 1, "objects": [{"key":"/FuseBox","name":"FuseBox","int":"0","float":0.0,"bool":true}]})"},
      {"an int out of range",
       R"({"version": 1, "objects": [{"key":"/FuseBox","name":"FuseBox","int":4294967296,"float":0.0,"bool":true}]})"},
      {"a float out of range",
       R"({"version": 1, "objects": [{"key":"/FuseBox","name":"FuseBox","int":0,"float":1e300,"bool":true}]})"},
      {"a key twice", R"({"version": 1, "objects": [)" + entry + "," + entry + "]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Prop* p : props) p->restored = 0;
    Write(c.text);
    // The log keeps growing over the cases, so each one is measured against the count just before
    // its load.
    const std::size_t errorsBefore = w.log().errors().size();
    const fpkit::SaveResult r = manager->LoadGame();
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("damaged"), std::string::npos) << r.error;
    EXPECT_EQ(w.log().errors().size(), errorsBefore + 1) << "one clear error line";
    // Several cases name the fuse box in a record, so this also shows that the whole file is
    // checked before the first record is handed out.
    for (Prop* p : props) EXPECT_EQ(p->restored, 0);
  }
  w.Step();  // the game goes on
  // The same manager then loads the undamaged text, so earlier refusals leave no state that blocks
  // it.
  Write(good);
  EXPECT_TRUE(manager->LoadGame());
}

TEST_F(SaveTest, MissingFileFailsWithoutTouchingObjects) {
  const fpkit::SaveResult r = manager->LoadGame();
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("cannot open"), std::string::npos) << r.error;
  for (Prop* p : props) EXPECT_EQ(p->restored, 0);
}

TEST_F(SaveTest, NewGameForgetsTheSave) {
  ASSERT_TRUE(manager->SaveGame());
  EXPECT_TRUE(manager->NewGame());
  EXPECT_FALSE(manager->HasSavedGame());
  EXPECT_TRUE(manager->NewGame()) << "nothing to forget is still a new game";
}

TEST_F(SaveTest, SceneChangeWithoutSavingLeavesTheFileAlone) {
  EXPECT_FALSE(manager->ChangeSceneWithoutSaving(1)) << "no loader installed";
  std::vector<int> loads;
  // Accepts indices 0 to 2 of those asked for here and refuses 5, and records each request whether
  // or not it is accepted.
  manager->SetSceneLoader([&](int index) {
    loads.push_back(index);
    return index < 3;
  });
  EXPECT_TRUE(manager->ChangeSceneWithoutSaving(1));
  EXPECT_FALSE(manager->HasSavedGame());
  EXPECT_FALSE(manager->ChangeSceneWithoutSaving(5));
  EXPECT_TRUE(manager->ChangeScene(2));
  EXPECT_TRUE(manager->HasSavedGame()) << "the ordinary change saves first";
  // The refused 5 is in the list because the refusal came from the loader. The very first call is
  // not, as no loader was installed then.
  EXPECT_EQ(loads, (std::vector<int>{1, 5, 2}));
}

TEST_F(SaveTest, LoadOnStartContinuesTheSavedGame) {
  props[0]->flag = true;
  props[0]->counter = 42;
  ASSERT_TRUE(manager->SaveGame());
  // Changed after the save, so 42 can come back just from the file.
  props[0]->counter = 0;
  auto& second = w.Make("ContinueManager").AddComponent<fpkit::SaveGameManager>();
  second.SetDirectory(dir.path());
  // Set after the component was added but before its first step, which is when the load happens.
  second.loadOnStart = true;
  EXPECT_EQ(props[0]->counter, 0) << "not before its first frame";
  w.Step();
  EXPECT_EQ(props[0]->counter, 42);
}

TEST(SaveFile, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  const auto file = dir.path() / "nested" / "save.json";
  ASSERT_TRUE(fpkit::SaveFile::WriteAtomically(file, "first version, longer than the second"));
  // The second text is shorter, so if the file were overwritten without being cut, the tail of the
  // first would remain. The "nested" directory does not exist beforehand and is made by the first
  // write.
  ASSERT_TRUE(fpkit::SaveFile::WriteAtomically(file, "second"));
  EXPECT_EQ(ReadAll(file), "second");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  const fpkit::SaveResult r = fpkit::SaveFile::WriteAtomically(dir.path() / "missing-dir-as-file" / "x", "y");
  EXPECT_TRUE(r);  // directories are made on the way
  // A regular file stands where a directory is needed, so the path cannot be made and the write
  // has to report failure.
  std::ofstream(dir.path() / "plain") << "a file, not a directory";
  EXPECT_FALSE(fpkit::SaveFile::WriteAtomically(dir.path() / "plain" / "save.json", "z"));
}

// A save cut off part-way (here by a file size limit in a child, as a full disk would) fails and
// leaves the previous save as it was, byte for byte; written in place it would be cut or removed.
TEST(SaveFile, AnInterruptedSaveKeepsThePreviousOne) {
  TempDir dir;
  const auto file = dir.path() / "save.json";
  std::vector<fpkit::SaveEntry> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({"Prop" + std::to_string(i), {"Prop", i, 0.5f, i % 2 == 0}});
  const std::string previous = fpkit::SaveFile::Serialize(entries);
  ASSERT_TRUE(fpkit::SaveFile::WriteAtomically(file, previous));
  for (auto& e : entries) e.record.intValue += 1000;
  // The padding makes the new save more than 4096 bytes longer than the old one, well past the
  // highest limit of ten bytes above it.
  const std::string next = fpkit::SaveFile::Serialize(entries) + std::string(4096, ' ');

  // Limits below, within and just above the previous save's size, all below the new one's.
  const rlim_t limits[] = {0, 100, previous.size() / 2, previous.size() + 10};
  for (const rlim_t limit : limits) {
    SCOPED_TRACE("file size limit " + std::to_string(limit));
    // The limit and the ignored signal apply to the process that sets them, so a child takes them
    // on and the parent can go on writing files normally.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // past the limit writes fail with EFBIG instead
      const rlimit l{limit, limit};
      // The exit code tells the outcomes apart: 0 for a save that went through, 1 for a save that
      // failed as it should, 2 for a limit that could not be set. Leaving by _exit skips the
      // destructors, so the child does not delete the directory the parent still uses.
      if (::setrlimit(RLIMIT_FSIZE, &l) != 0) ::_exit(2);
      ::_exit(fpkit::SaveFile::WriteAtomically(file, next) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the cut-off save must fail";
    EXPECT_TRUE(ReadAll(file) == previous) << "the previous save changed";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  }
  // The same text is written without a limit, which shows that the failures above came from the
  // limits and not from the content.
  ASSERT_TRUE(fpkit::SaveFile::WriteAtomically(file, next));
  EXPECT_TRUE(ReadAll(file) == next);
}

}  // namespace
