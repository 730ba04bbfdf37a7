#pragma once
// Private to the preference store (src/platform/prefs): its in-memory table and the SQLite
// file behind it. Nothing outside this folder includes this header.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw::prefs {

// ---- the in-memory table -------------------------------------------------------------------

struct Slot {
    PrefValue value;
    bool present = true;  // false: a deletion not yet flushed (a tombstone)
    bool dirty = false;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

using Table = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

// ---- the database file ---------------------------------------------------------------------

// Ready: open and ours. Damaged: the file is not a readable store. Unavailable: it cannot be
// reached or written just now (missing folder, refused writes, full disk, locked).
enum class Outcome { Ready, Damaged, Unavailable };

struct Failure {
    Outcome outcome;
    std::string reason;  // one line
};

struct StmtClose {
    void operator()(sqlite3_stmt* s) const;
};
struct DbClose {
    void operator()(sqlite3* db) const;
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtClose>;
using DbHandle = std::unique_ptr<sqlite3, DbClose>;

// One open store file with its prepared statements.
class StoreFile {
  public:
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Opens (creating when absent) and checks the file: WAL, synchronous NORMAL, our
    // application_id, schema version and table.
    Failure open(const std::filesystem::path& file, int busyTimeoutMs);

    // Loads every row into `table`, skipping keys it already holds (memory is newer).
    // Returns the number of rows of an unexpected type that were skipped, or -1 on error.
    int loadInto(Table& table, std::string& error);

    // Writes the changes in one transaction (after deleting every row when clearFirst); on
    // failure rolls back, describes the failure in `error` and returns its SQLite code.
    int write(bool clearFirst, const std::vector<Table::value_type*>& changes, std::string& error);

    // Syncs the write-ahead log and copies it into the database file.
    bool checkpoint(std::string& error);

    // Whether a write was refused because of what the file says, not because of where it is:
    // SQLite opened the file read-only although the file itself may be written (its header
    // asks for a newer file format to write it, for one).
    bool refusesWritesByItsContent(const std::filesystem::path& file, int sqliteCode) const;

  private:
    Failure inspectAndPrepare(const std::filesystem::path& file);
    Failure checkSize(const std::filesystem::path& file);
    int createSchema();
    int bindValue(const PrefValue& value);

    DbHandle db_;
    Stmt begin_;
    Stmt commit_;
    Stmt upsert_;
    Stmt delete_;
};

// Why the file or one of its -wal, -shm and -journal files is neither absent nor a regular file
// (a FIFO, a folder, a device), or "" when each is. SQLite would wait for ever reading a FIFO.
std::string notARegularFile(const std::filesystem::path& file);

// SQLite codes that say the file's content is bad, as opposed to the file being out of reach.
bool meansDamaged(int sqliteCode);

// Loads the rows of a store that cannot be opened for writing, when SQLite can still read it.
// Returns the number of rows loaded, or -1.
int readOnlySnapshot(const std::filesystem::path& file, Table& table);

// "<file>.damaged-<YYYYMMDD>-<HHMMSS>", with "-2", "-3", ... when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file);

// Renames the file and its -wal, -shm and -journal files aside. Returns an error text or "".
std::string moveAside(const std::filesystem::path& file, const std::filesystem::path& aside);

}  // namespace fw::prefs
