// Writes real settings store files as seeds for the settings-store fuzz target: made by the
// store itself, then rewritten with small pages so that whole files fit the fuzzer's input size,
// and one left in rollback-journal mode. Run by scripts/fuzz: settings_store_seeds OUT_DIR
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// One set of store contents. The name starts the output file names, and fill puts the entries into
// a newly opened store; main runs each seed through three file layouts, so five seeds give fifteen
// files.
struct Seed {
  const char* name;
  std::function<void(engine::SettingsStore&)> fill;
};

// The order of the statements matters. SQLite cannot change the page size while a database is in
// WAL mode, so the journal goes to DELETE first; the new size is applied by VACUUM, and WAL is
// turned back on last.
bool Rewrite(const fs::path& file, int pageSize, bool wal) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
  const std::string sql = fmt::format("PRAGMA journal_mode=DELETE; PRAGMA page_size={}; VACUUM;{}", pageSize,
                                      wal ? " PRAGMA journal_mode=WAL;" : "");
  ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // SQLite usually hands back a handle even when opening fails, so the close runs either way;
  // closing null does nothing.
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  engine::Log::SetStderr(false);
  const fs::path out = argv[1];
  const fs::path work = out / "work";
  std::error_code ec;
  // A run that stopped early leaves this folder behind, and its old stores would otherwise be
  // opened and filled again.
  fs::remove_all(work, ec);
  fs::create_directories(work);
  const Seed seeds[] = {
      {"empty", [](auto&) {}},
      {"values",
       [](auto& s) {
         s.SetInt("level", 7);
         s.SetInt("min", std::numeric_limits<std::int32_t>::min());
         s.SetFloat("volume", 0.35f);
         s.SetFloat("nan", std::nanf("0x12345"));
         s.SetFloat("negative zero", -0.f);
         s.SetString("name", "Mara");
         s.SetString("", "empty key");
         // The explicit length of 10 keeps the zero byte (3 + 1 + 6 characters); without it the
         // string would end after "nul".
         s.SetString("unicode \xc3\xa9\xe2\x82\xac", std::string("nul\0inside", 10));
       }},
      {"overflow", [](auto& s) { s.SetString("long", std::string(3000, 'x')); }},
      {"many",
       [](auto& s) {
         for (int i = 0; i < 120; ++i) s.SetInt(fmt::format("key{:03}", i), i * 31);
       }},
      {"deleted",
       [](auto& s) {
         for (int i = 0; i < 120; ++i) s.SetString(fmt::format("k{}", i), std::string(40, 'a' + i % 26));
         s.EndFrame();
         // Removes the even keys and leaves 60 entries: k1, k3 and so on up to k119.
         for (int i = 0; i < 120; i += 2) s.DeleteKey(fmt::format("k{}", i));
       }},
  };
  int written = 0;
  for (const Seed& seed : seeds) {
    // Both page sizes are smaller than the 3000-character value of the "overflow" seed, so it
    // spills onto overflow pages in each layout.
    for (const auto& [pageSize, wal] : {std::pair{512, true}, std::pair{1024, true}, std::pair{512, false}}) {
      const fs::path dir = work / fmt::format("{}-{}-{}", seed.name, pageSize, wal ? "wal" : "rollback");
      fs::create_directories(dir);
      {
        auto store = engine::SettingsStore::Open(dir);
        seed.fill(store);
        // Closed before Rewrite opens the same file, because leaving WAL mode needs the database
        // to itself.
        store.Close();
      }
      const fs::path file = dir / engine::SettingsStore::kFileName;
      if (!Rewrite(file, pageSize, wal)) {
        std::fprintf(stderr, "cannot rewrite %s\n", file.c_str());
        return 1;
      }
      fs::copy_file(file, out / (dir.filename().string() + ".db"), fs::copy_options::overwrite_existing);
      ++written;
    }
  }
  fs::remove_all(work, ec);
  std::printf("%d seed store files in %s\n", written, out.c_str());
  return 0;
}
