/*
 * Puts a layer between SQLite and the real file system that can refuse work on demand. The
 * constructor makes it the default VFS, so connections opened afterwards without naming a VFS pass
 * through Open, which pairs a small header with the real file handle. Later calls find that header
 * again, check the read-only switch or the growth limit, and then forward to the real handle.
 * Sizes are tracked per path and shared by all open files, so the limit covers their sum. The
 * object must outlive its connections, because each header points back to it.
 */
#pragma once
// A SQLite VFS that wraps the real one and fails like a troubled disk, for as long as it lives
// (registered as the default VFS): a read-only folder (nothing created, written or removed; no
// shared-memory index can be made), or a small disk (writes that would grow the files opened
// through it past a byte limit fail with SQLITE_FULL, as on a full disk). Tests run as root, so
// file permissions cannot stage either.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace store_testing {

// SQLite holds the address of vfs_, and pAppData points at this object, so it can be neither
// copied nor moved.
class FaultVfs {
 public:
  FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the real functions for whatever is not replaced below.
    vfs_ = *real_;
    // SQLite allocates this many bytes per file, so the size must cover our header and the real
    // VFS's handle behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "vesk-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
  }
  ~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real VFS again, with the default flag set, restores it as the default;
    // registering one that is already known is harmless.
    sqlite3_vfs_register(real_, 1);
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // Files already open are affected too, because writes, truncates and shared-memory mapping test
  // the flag on each call.
  void SetReadOnly(bool on) { readOnly_ = on; }
  // Room left for the files to grow [bytes]; counted from the sizes they have now.
  void SetRoom(std::int64_t bytes) { limit_ = Used() + bytes; }
  void Unlimited() { limit_ = std::numeric_limits<std::int64_t>::max(); }
  // Largest size a file whose name ends with `suffix` reached.
  [[nodiscard]] std::int64_t Largest(const std::string& suffix) const {
    std::int64_t most = 0;
    for (const auto& [path, size] : largest_)
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        most = std::max(most, size);
    return most;
  }

 private:
  struct File {
    sqlite3_file base;
    FaultVfs* vfs;
    std::string* path;
    // The real handle starts directly behind this header, in the extra bytes requested through
    // szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static FaultVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }
  // The cast works because base is the first member, so both pointers have the same address.
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }

  // Summed afresh on each call, so truncated and deleted files give their room back without
  // further bookkeeping.
  std::int64_t Used() const {
    std::int64_t sum = 0;
    for (const auto& [path, size] : sizes_) sum += size;
    return sum;
  }
  void Resize(const std::string& path, std::int64_t size) {
    sizes_[path] = size;
    largest_[path] = std::max(largest_[path], size);
  }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs& self = Of(vfs);
    File& f = Of(file);
    // SQLite hands over raw memory and calls xClose only if pMethods is set. Clearing it first
    // means an early return leaves nothing to close.
    std::memset(&f, 0, sizeof f);
    // A null name means a temporary file, which may still be created in read-only mode.
    if (self.readOnly_ && name) {
      int exists = 0;
      self.real_->xAccess(self.real_, name, SQLITE_ACCESS_EXISTS, &exists);
      if (!exists) return SQLITE_CANTOPEN;
      // A file that exists is opened, but without write or create rights, and outFlags then tells
      // SQLite what it got.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The real function gets real_, not vfs_, whose pAppData has been redirected to this object.
    const int rc = self.real_->xOpen(self.real_, name, f.real(), flags, outFlags);
    if (rc != SQLITE_OK || f.real()->pMethods == nullptr) return rc;
    f.vfs = &self;
    // No constructor or destructor runs for File, so the string lives on the heap and Close
    // deletes it.
    f.path = new std::string(name ? name : "");
    f.base.pMethods = &kMethods;
    sqlite3_int64 size = 0;
    // Content already on disk counts as used, so a later limit measures growth only.
    f.real()->pMethods->xFileSize(f.real(), &size);
    if (!f.path->empty()) self.Resize(*f.path, size);
    return SQLITE_OK;
  }

  static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real(); }
  static const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

  static int Close(sqlite3_file* file) {
    File& f = Of(file);
    const int rc = f.real()->pMethods->xClose(f.real());
    delete f.path;
    f.path = nullptr;
    return rc;
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File& f = Of(file);
    FaultVfs& self = *f.vfs;
    if (self.readOnly_) return SQLITE_READONLY;
    const std::int64_t size = self.sizes_[*f.path];
    const std::int64_t end = offset + amount;
    // Only growth counts. With files of 4096 and 8192 bytes and room for 4096, the limit is 16384:
    // appending 4096 bytes reaches it exactly and passes, one more byte is refused, and
    // overwriting existing bytes still works.
    if (end > size && self.Used() + (end - size) > self.limit_) return SQLITE_FULL;
    const int rc = f.real()->pMethods->xWrite(f.real(), data, amount, offset);
    if (rc == SQLITE_OK && end > size) self.Resize(*f.path, end);
    return rc;
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& f = Of(file);
    if (f.vfs->readOnly_) return SQLITE_READONLY;
    const int rc = f.real()->pMethods->xTruncate(f.real(), size);
    if (rc == SQLITE_OK) f.vfs->Resize(*f.path, size);
    return rc;
  }
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    File& f = Of(file);
    if (f.vfs->readOnly_) return SQLITE_CANTOPEN;  // the -shm index cannot be made there
    return f.real()->pMethods->xShmMap(f.real(), region, size, extend, out);
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultVfs& self = Of(vfs);
    if (self.readOnly_) return SQLITE_IOERR_DELETE;
    self.sizes_.erase(name);
    return self.real_->xDelete(self.real_, name, syncDir);
  }

  // Version 3 of the method table includes the shared-memory and fetch entries. The order is fixed
  // by SQLite's struct, and lambdas without captures convert to the plain function pointers it
  // wants.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      &Close,
      [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return RealMethods(f)->xRead(Real(f), out, n, at); },
      &Write,
      &Truncate,
      [](sqlite3_file* f, int flags) { return RealMethods(f)->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); },
      [](sqlite3_file* f, int lock) { return RealMethods(f)->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return RealMethods(f)->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); },
      [](sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); },
      &ShmMap,
      [](sqlite3_file* f, int offset, int n, int flags) { return RealMethods(f)->xShmLock(Real(f), offset, n, flags); },
      [](sqlite3_file* f) { RealMethods(f)->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int del) { return RealMethods(f)->xShmUnmap(Real(f), del); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return RealMethods(f)->xFetch(Real(f), at, n, out); },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) { return RealMethods(f)->xUnfetch(Real(f), at, p); },
  };

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  bool readOnly_ = false;
  std::int64_t limit_ = std::numeric_limits<std::int64_t>::max();
  // Current size by path, the basis of the limit; an entry goes when its file is deleted.
  std::map<std::string, std::int64_t> sizes_;
  // Peak size by path, kept after a truncate or delete so that Largest can still report it.
  std::map<std::string, std::int64_t> largest_;
};

}  // namespace store_testing
