#include "platform/store/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace ts {

namespace fs = std::filesystem;

namespace {

// Marks a database file as ours ("TSwp"), so a foreign SQLite file is never written into.
constexpr int kApplicationId = 0x54537770;
constexpr int kLayoutVersion = 1;
// How long a call waits for another process (the prefs command, a second game) to release the
// file before it gives up.
constexpr int kBusyTimeoutMs = 2000;

// One row per key. The checks keep every row well formed even when the file is edited by hand.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type IN (0, 1)),"
    "  int_value INTEGER,"
    "  text_value TEXT,"
    "  CHECK ((type = 0 AND typeof(int_value) = 'integer' AND text_value IS NULL"
    "          AND int_value BETWEEN -2147483648 AND 2147483647) OR"
    "         (type = 1 AND int_value IS NULL AND typeof(text_value) = 'text'))"
    ") WITHOUT ROWID;";

// Locked: another process holds the file (a transaction of its own) past the busy wait.
enum class OpenOutcome { Ok, Damaged, Locked, Failed };

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one.
const char* TextPointer(std::string_view s) {
  return s.data() ? s.data() : "";
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

struct PrefStore::Impl {
  sqlite3* db = nullptr;
  std::string path;  // empty for an in-memory store
  sqlite3_stmt* find = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  sqlite3_stmt* list = nullptr;
  int batchDepth = 0;  // open BeginBatch calls; the transaction is open while above 0
  bool heldElsewhere = false;  // an in-memory copy of a file another process holds locked

  ~Impl() { Close(); }

  void Close() {
    batchDepth = 0;  // closing rolls an open transaction back
    for (sqlite3_stmt** s : {&find, &put, &erase, &eraseAll, &list}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Name() const { return path.empty() ? std::string("(memory)") : path; }

  void Warn(std::string_view what, std::string_view key) const {
    std::string text = "Preference store " + Name() + ": cannot " + std::string(what);
    if (!key.empty()) text += " \"" + std::string(key) + "\"";
    text += ": ";
    text += sqlite3_errmsg(db);
    Log::Warning(text);
  }

  // Runs one statement that returns no rows worth keeping.
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Runs a pragma or query returning one value in its first row; rc is the final result code.
  int QueryInt(const char* sql, long long& value) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        value = sqlite3_column_int64(s, 0);
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return rc;
  }

  static bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }
  static bool IsLockCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  }
  static OpenOutcome OutcomeOf(int rc) {
    if (IsDamageCode(rc)) return OpenOutcome::Damaged;
    return IsLockCode(rc) ? OpenOutcome::Locked : OpenOutcome::Failed;
  }

  // Opens the database and checks that it is a usable store, creating the table in a new one.
  // On failure `why` says what is wrong and the connection is closed.
  OpenOutcome TryOpen(const std::string& file, bool inMemory, std::string& why) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (inMemory) flags |= SQLITE_OPEN_MEMORY;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      Close();
      return OutcomeOf(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    OpenOutcome outcome = Check(why);
    // A file we may write whose header still forbids writing (a format write version no SQLite
    // of ours writes) would take no save at all: it is damage, not a read-only file.
    if (outcome == OpenOutcome::Ok && !inMemory && sqlite3_db_readonly(db, "main") == 1 &&
        access(file.c_str(), W_OK) == 0) {
      why = "its header forbids writing to a writable file";
      outcome = OpenOutcome::Damaged;
    }
    if (outcome != OpenOutcome::Ok) Close();
    return outcome;
  }

  OpenOutcome Fail(int rc, std::string& why) {
    why = sqlite3_errmsg(db);
    return OutcomeOf(rc);
  }

  // True when a write could start now (waiting as long as any write would): another process
  // reading or writing the file in a long transaction of its own would make every save of this
  // run wait and fail.
  bool CanWrite() {
    if (sqlite3_db_readonly(db, "main") == 1) return true;  // reported by IsReadOnly instead
    const int rc = Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) Exec("ROLLBACK");
    return !IsLockCode(rc);
  }

  OpenOutcome Check(std::string& why) {
    // The first read of the file: a file that is not SQLite, or whose pages are damaged, shows
    // here. A zero-byte file reads as a valid, empty database.
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      std::string result = text ? reinterpret_cast<const char*>(text) : "";
      sqlite3_finalize(s);
      if (result != "ok") {
        why = "integrity check failed: " + result;
        return OpenOutcome::Damaged;
      }
    } else {
      // A plain error on this first read is the file's header ("unsupported file format": a
      // page size or format version no SQLite writes), as much damage as a corrupt page; a
      // lock, an I/O error or a permission has its own code and leaves the file alone.
      OpenOutcome o = Fail(rc, why);
      if ((rc & 0xff) == SQLITE_ERROR) o = OpenOutcome::Damaged;
      sqlite3_finalize(s);
      return o;
    }

    // A rollback journal (not WAL) leaves a single file at rest; full syncs make each commit
    // durable before the call returns. Set on every open: the mode is stored in the file.
    rc = Exec("PRAGMA journal_mode=DELETE");
    if (rc == SQLITE_OK) rc = Exec("PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return Fail(rc, why);

    long long appId = 0, version = 0, objects = 0;
    rc = QueryInt("PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = QueryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt("SELECT count(*) FROM sqlite_schema", objects);
    if (rc != SQLITE_OK) return Fail(rc, why);

    if (objects == 0 && appId == 0 && version == 0) {
      // A new file: the table, the mark and the version are written in one transaction.
      std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                           "PRAGMA application_id=" + std::to_string(kApplicationId) +
                           ";PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";COMMIT;";
      rc = Exec(create.c_str());
      if (rc != SQLITE_OK) {
        OpenOutcome o = Fail(rc, why);
        Exec("ROLLBACK");
        return o;
      }
    } else if (appId != kApplicationId) {
      why = "not a Tombsweep preference store";
      return OpenOutcome::Damaged;
    } else if (version != kLayoutVersion) {
      why = "layout version " + std::to_string(version) + ", expected " +
            std::to_string(kLayoutVersion);
      return OpenOutcome::Damaged;
    }

    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&find, "SELECT type, int_value, text_value FROM prefs WHERE key = ?1"},
        {&put,
         "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll, "DELETE FROM prefs"},
        {&list, "SELECT key, type, int_value, text_value FROM prefs ORDER BY key"},
    };
    for (auto& st : statements) {
      rc = sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
      if (rc != SQLITE_OK) {
        // A missing table or column is a layout we cannot use; a lock or I/O error is not.
        OpenOutcome o = Fail(rc, why);
        if ((rc & 0xff) == SQLITE_ERROR) {
          why = "unexpected table layout: " + why;
          o = OpenOutcome::Damaged;
        }
        return o;
      }
    }
    return OpenOutcome::Ok;
  }

  // Decodes the current row of `find` or `list` whose type column is at `col`. False when the
  // row is not well formed (only possible in a file edited with its checks switched off).
  static bool ReadRow(sqlite3_stmt* s, int col, PrefEntry& e) {
    int type = sqlite3_column_int(s, col);
    if (type == 0) {
      if (sqlite3_column_type(s, col + 1) != SQLITE_INTEGER) return false;
      long long v = sqlite3_column_int64(s, col + 1);
      if (v < INT_MIN || v > INT_MAX) return false;
      e.type = PrefType::Int;
      e.intValue = static_cast<int>(v);
      return true;
    }
    if (type == 1) {
      if (sqlite3_column_type(s, col + 2) != SQLITE_TEXT) return false;
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col + 2));
      e.type = PrefType::String;
      e.stringValue.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, col + 2)));
      return true;
    }
    return false;
  }

  std::optional<PrefEntry> Find(std::string_view key) {
    if (!find) return std::nullopt;
    std::optional<PrefEntry> result;
    int rc =
        sqlite3_bind_text64(find, 1, TextPointer(key), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(find);
    if (rc == SQLITE_ROW) {
      PrefEntry e;
      e.key = key;
      if (ReadRow(find, 0, e)) result = std::move(e);
    } else if (rc != SQLITE_DONE) {
      Warn("read", key);
    }
    sqlite3_reset(find);
    sqlite3_clear_bindings(find);
    return result;
  }

  bool Put(std::string_view key, PrefType type, int intValue, std::string_view text) {
    if (!put) return false;
    int rc =
        sqlite3_bind_text64(put, 1, TextPointer(key), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(put, 2, static_cast<int>(type));
    if (rc == SQLITE_OK) {
      rc = type == PrefType::Int ? sqlite3_bind_int(put, 3, intValue) : sqlite3_bind_null(put, 3);
    }
    if (rc == SQLITE_OK) {
      rc = type == PrefType::String ? sqlite3_bind_text64(put, 4, TextPointer(text), text.size(),
                                                          SQLITE_TRANSIENT, SQLITE_UTF8)
                                    : sqlite3_bind_null(put, 4);
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(put);
    bool ok = rc == SQLITE_DONE;
    if (!ok) Warn("write", key);
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    return ok;
  }

  bool Erase(std::string_view key) {
    if (!erase) return false;
    int rc =
        sqlite3_bind_text64(erase, 1, TextPointer(key), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(erase);
    bool ok = rc == SQLITE_DONE;
    if (!ok) Warn("delete", key);
    sqlite3_reset(erase);
    sqlite3_clear_bindings(erase);
    return ok;
  }
};

PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}
PrefStore::~PrefStore() = default;

bool PrefStore::Open(const std::string& path, bool forPlay) {
  Close();
  if (path.empty()) {
    Log::Warning("Preference store: no file path given");
    return false;
  }
  std::error_code ec;
  fs::path file(path);
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      Log::Warning("Preference store " + path + ": cannot create the directory " +
                   file.parent_path().string() + ": " + ec.message());
      return false;
    }
  }

  std::string why;
  OpenOutcome outcome = OpenOutcome::Ok;
  fs::file_status st = fs::status(file, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    why = "not a regular file";
    outcome = OpenOutcome::Damaged;
  } else {
    outcome = impl_->TryOpen(path, false, why);
  }
  if (outcome == OpenOutcome::Ok && forPlay && !impl_->CanWrite()) {
    why = "it holds a write transaction open";
    outcome = OpenOutcome::Locked;  // still open for reading
  }
  if (outcome == OpenOutcome::Locked) {
    OpenCopyOfLocked(path, why);
    return false;
  }
  if (outcome == OpenOutcome::Failed) {
    Log::Warning("Preference store " + path + " cannot be opened: " + why);
    return false;
  }
  if (outcome == OpenOutcome::Damaged) {
    // Keep the damaged file (and any journal beside it, which belongs to it) under a new name.
    std::string aside = path + ".broken-" + UtcStamp();
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
      aside = path + ".broken-" + UtcStamp() + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
      Log::Warning("Preference store " + path + " is damaged (" + why +
                   ") and cannot be moved aside to " + aside + ": " + ec.message());
      return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      std::error_code ignored;
      if (fs::exists(fs::symlink_status(path + suffix, ignored)))
        fs::rename(path + suffix, aside + suffix, ignored);
    }
    std::string again;
    if (impl_->TryOpen(path, false, again) != OpenOutcome::Ok) {
      Log::Warning("Preference store " + path + " is damaged (" + why + "); moved it to " + aside +
                   " but cannot create a new store: " + again);
      return false;
    }
    Log::Warning("Preference store " + path + " is damaged (" + why + "); moved it to " + aside +
                 " and started from an empty store");
  }
  impl_->path = path;
  return true;
}

void PrefStore::OpenCopyOfLocked(const std::string& path, const std::string& why) {
  // What the file holds, as far as it can be read past the other process's lock; then the file
  // is let go, untouched, and the values live on in memory.
  const std::vector<PrefEntry> entries = impl_->db ? Entries() : std::vector<PrefEntry>{};
  OpenInMemory();
  for (const PrefEntry& e : entries) {
    if (e.type == PrefType::Int)
      SetInt(e.key, e.intValue);
    else
      SetString(e.key, e.stringValue);
  }
  impl_->heldElsewhere = true;
  Log::Warning("Preference store " + path + " is locked by another process (" + why + "): " +
               (entries.empty() ? std::string("starting from the defaults")
                                : "starting from the " + std::to_string(entries.size()) +
                                      " values that could be read") +
               ", and nothing is saved to it");
}

bool PrefStore::OpenInMemory() {
  Close();
  std::string why;
  if (impl_->TryOpen("", true, why) != OpenOutcome::Ok) {
    Log::Warning("Preference store in memory cannot be created: " + why);
    return false;
  }
  return true;
}

void PrefStore::Close() {
  impl_->Close();
  impl_->path.clear();
  impl_->heldElsewhere = false;
}

bool PrefStore::HeldElsewhere() const {
  return impl_->heldElsewhere;
}

bool PrefStore::IsOpen() const {
  return impl_->db != nullptr;
}
const std::string& PrefStore::Path() const {
  return impl_->path;
}
bool PrefStore::IsReadOnly() const {
  return impl_->db && sqlite3_db_readonly(impl_->db, "main") == 1;
}

std::optional<PrefEntry> PrefStore::Find(std::string_view key) const {
  return impl_->Find(key);
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  std::optional<PrefEntry> e = impl_->Find(key);
  return e && e->type == PrefType::Int ? e->intValue : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<PrefEntry> e = impl_->Find(key);
  return e && e->type == PrefType::String ? e->stringValue : std::string(defaultValue);
}

bool PrefStore::SetInt(std::string_view key, int value) {
  return impl_->Put(key, PrefType::Int, value, {});
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return impl_->Put(key, PrefType::String, 0, value);
}

bool PrefStore::HasKey(std::string_view key) const {
  return impl_->Find(key).has_value();
}

bool PrefStore::DeleteKey(std::string_view key) {
  return impl_->Erase(key);
}

bool PrefStore::DeleteAll() {
  if (!impl_->eraseAll) return false;
  int rc = sqlite3_step(impl_->eraseAll);
  bool ok = rc == SQLITE_DONE;
  if (!ok) impl_->Warn("delete every key", {});
  sqlite3_reset(impl_->eraseAll);
  return ok;
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> entries;
  sqlite3_stmt* s = impl_->list;
  if (!s) return entries;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    PrefEntry e;
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    e.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    if (Impl::ReadRow(s, 1, e)) entries.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) impl_->Warn("list the keys", {});
  sqlite3_reset(s);
  return entries;
}

bool PrefStore::BeginBatch() {
  if (!impl_->db) return false;
  if (impl_->batchDepth > 0) {
    ++impl_->batchDepth;
    return true;
  }
  // Immediate: the write lock is taken (waiting as long as any write would) before the first
  // write, so a batch never fails half-way for want of it.
  if (impl_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    impl_->Warn("begin a transaction", {});
    return false;
  }
  impl_->batchDepth = 1;
  return true;
}

bool PrefStore::CommitBatch() {
  if (impl_->batchDepth <= 0) return false;
  if (--impl_->batchDepth > 0) return true;
  if (impl_->Exec("COMMIT") == SQLITE_OK) return true;
  impl_->Warn("commit a transaction", {});
  impl_->Exec("ROLLBACK");
  return false;
}

void PrefStore::RollbackBatch() {
  if (impl_->batchDepth <= 0) return;
  impl_->batchDepth = 0;
  if (impl_->Exec("ROLLBACK") != SQLITE_OK && !sqlite3_get_autocommit(impl_->db))
    impl_->Warn("roll back a transaction", {});
}

}  // namespace ts
