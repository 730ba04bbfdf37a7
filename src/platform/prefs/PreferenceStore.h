#pragma once
// The preference store: everything the game remembers between runs, as 32-bit signed integers
// and strings under case-sensitive string keys, kept in one SQLite database file.
//
// Reads come from memory. A write is visible to every later read at once and marks its key
// dirty; flush() writes every dirty key and every deletion in one transaction. save() is the
// game's save request and flushes at once. The store also flushes on its own: tick() (called by
// the engine once a frame with the real frame time) flushes once the oldest unsaved write is
// older than autoFlushDelay; the engine calls checkpoint() (a flush made durable) at scene
// loads and flush() at quit; the destructor flushes too. Keys and values are always bound as
// statement parameters. The file also opens while another process (`fieldwork prefs`) has it.
//
// Durability. The database runs in WAL mode with synchronous=NORMAL. When flush() returns true
// its transaction is committed to the write-ahead log, in the operating system's hands: a
// process killed (SIGKILL) right after keeps it, and a kill at any moment leaves a sound
// database in which each flush is there whole or not at all. A power cut (the OS itself going
// away) may lose the flushes made since the last checkpoint (checkpoint(), SQLite's automatic
// one every 1000 pages of log, closing), never the database's integrity: the frame does not
// pay for an fsync per save. Where WAL cannot be had (a file system without shared memory) the
// store falls back to a rollback journal with synchronous=FULL.
//
// Failures. A file that is not a readable store (garbage, a damaged database, another program's
// database, a schema not ours, a file whose size is not the one its header gives) is renamed
// aside, with its -wal and -shm files, to "<file>.damaged-<date>-<time>[-n]"; the log names both
// files and a fresh store is used. A file or folder that refuses to open or to take writes, and
// anything but a regular file in place of the store or its companions (a FIFO, which SQLite
// would wait on for ever), is logged once; the game goes on in memory, and later flushes retry
// (at most one attempt per retryDelay from tick()). The next failure after a success is logged
// again, once.
//
// A file that is opened but refused writes keeps its values readable (read-only) where SQLite
// can still read it. When a file that could not be read at all becomes writable later, the
// keys written meanwhile win over the file's, and the file's other keys are kept.
//
// One thread: a store is used from the engine's main thread only. A moved-from store may only
// be destroyed or assigned to.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

// The store's file name inside the data folder.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

enum class PrefType { Int, String };

using PrefValue = std::variant<std::int32_t, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;

    PrefType type() const { return value.index() == 0 ? PrefType::Int : PrefType::String; }
};

// "int" or "string": the type names of the dump.
std::string_view prefTypeName(PrefType type);

struct PreferenceStoreOptions {
    // Real seconds an unsaved write may wait before tick() flushes it.
    double autoFlushDelay = 2.0;
    // Real seconds between two attempts of tick() to flush while writes are failing.
    double retryDelay = 2.0;
    // How long a flush waits for another process holding the database's write lock. The game
    // keeps 0 (a busy database is a failed flush, retried later); the command line waits.
    int busyTimeoutMs = 0;
};

class PreferenceStore {
  public:
    // A store purely in memory: nothing is persisted, flushes succeed and do nothing.
    PreferenceStore();
    // A store kept in this database file (created when absent; the folder must exist).
    explicit PreferenceStore(const std::filesystem::path& file,
                             PreferenceStoreOptions options = {});
    ~PreferenceStore();  // flushes

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;

    // Reads name their default: returned when the key is absent or holds the other type.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const;
    // Moves on with every change of a value (a write of the value held changes nothing), so a
    // reader that applies values sees cheaply whether there is anything new.
    std::uint64_t revision() const;

    // A write replaces the key's value and type. Writing the value a key already holds changes
    // nothing and marks nothing dirty.
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    // Returns whether the key existed.
    bool deleteKey(std::string_view key);
    void deleteAll();

    // The save request: flushes at once. Returns whether every change is now persisted.
    bool save() { return flush(); }
    // Writes every dirty key and deletion in one transaction. Returns true when nothing is left
    // unsaved (always for a store in memory); false when the file is unavailable or refused the
    // write, in which case the changes stay in memory for the next attempt.
    bool flush();
    // flush(), then a checkpoint: the write-ahead log is synced to disk and copied into the
    // database file, so that a power cut cannot lose what was flushed before. It costs two
    // fsyncs (milliseconds on a phone): for moments where the frame does not matter, such as
    // scene loads. Returns whether both succeeded (true in memory).
    bool checkpoint();
    // Called once a frame with the real (unscaled) frame time: flushes once the oldest unsaved
    // write has waited autoFlushDelay, and retries failed flushes every retryDelay.
    void tick(double realSeconds);

    // Every key with its value, sorted by key (byte order).
    std::vector<PrefEntry> entries() const;
    std::size_t size() const;
    bool hasUnsavedChanges() const;

    // True while a database file is open for writing; false in memory and while unavailable.
    bool isPersistent() const;
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
