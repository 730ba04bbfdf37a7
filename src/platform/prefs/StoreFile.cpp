#include "prefs/internal/StoreFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "log/Log.h"

namespace fw::prefs {
namespace {

namespace fs = std::filesystem;

// The save format. application_id marks the file as ours ("FWpr"); user_version is the schema
// version. The table text is compared verbatim on open: any other schema is not our store.
constexpr std::int32_t kApplicationId = 0x46577072;
constexpr int kSchemaVersion = 1;
constexpr const char* kTableSql =
    "CREATE TABLE fw_prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK "
    "(typeof(value) = 'text' OR (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND "
    "2147483647))) STRICT, WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO fw_prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM fw_prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM fw_prefs";
constexpr const char* kSelectAllSql = "SELECT key, value FROM fw_prefs";

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (SQLite code " + std::to_string(rc) + ")";
}

Failure failureFrom(sqlite3* db, int rc) {
    return {meansDamaged(rc) ? Outcome::Damaged : Outcome::Unavailable, describe(db, rc)};
}

// A failure of the fixed statements that read a file's header and schema. A plain SQLITE_ERROR
// there comes from what the file holds ("unsupported file format"), not from its being out of
// reach: the file is not a readable store.
Failure readFailureFrom(sqlite3* db, int rc) {
    if ((rc & 0xff) == SQLITE_ERROR) return {Outcome::Damaged, describe(db, rc)};
    return failureFrom(db, rc);
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a prepared statement that yields no rows, and resets it for its next use.
int step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs a statement that yields at most one row and hands its first column to `read`.
int queryOne(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& read) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        read(raw);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const unsigned char* text = sqlite3_column_text(stmt, col);
    int bytes = sqlite3_column_bytes(stmt, col);
    return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

// A stored value: text, or an integer in the 32-bit range; none for anything else.
std::optional<PrefValue> columnValue(sqlite3_stmt* stmt, int col) {
    std::optional<PrefValue> value;
    int type = sqlite3_column_type(stmt, col);
    std::int64_t n = type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, col) : 0;
    if (type == SQLITE_TEXT) {
        value.emplace(std::in_place_type<std::string>, columnText(stmt, col));
    } else if (type == SQLITE_INTEGER && n >= std::numeric_limits<std::int32_t>::min() &&
               n <= std::numeric_limits<std::int32_t>::max()) {
        value.emplace(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(n));
    }
    return value;
}

// The file as an SQLite URI: every byte but unreserved ones and '/' percent-encoded.
std::string fileUri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

std::string typeName(fs::file_type type) {
    switch (type) {
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "something else";
    }
}

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

}  // namespace

void StmtClose::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

void DbClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

// Codes that say the file's content is bad, as opposed to the file being out of reach.
bool meansDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// ---- the database file ---------------------------------------------------------------------

void StoreFile::close() {
    for (Stmt* stmt : {&begin_, &commit_, &upsert_, &delete_}) stmt->reset();
    db_.reset();
}

std::string notARegularFile(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = withSuffix(file, suffix);
        std::error_code ec;
        const fs::file_type type = fs::status(path, ec).type();
        // An error (a folder that cannot be searched) is SQLite's to report when it opens.
        if (ec || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        return path.string() + " is " + typeName(type) + ", not a regular file";
    }
    return {};
}

Failure StoreFile::open(const fs::path& file, int busyTimeoutMs) {
    close();
    if (std::string problem = notARegularFile(file); !problem.empty())
        return {Outcome::Unavailable, problem};
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        Failure f = failureFrom(raw, rc);
        close();
        return f;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a write-ahead log into
    // it nor delete that log: both belong to whoever's file this is, and go aside with it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Failure f = inspectAndPrepare(file);
    if (f.outcome != Outcome::Ready) {
        close();
        return f;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return f;
}

Failure StoreFile::inspectAndPrepare(const fs::path& file) {
    sqlite3* db = db_.get();
    std::string check = "ok";
    int rc =
        queryOne(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = columnText(s, 0); });
    if (rc != SQLITE_OK) return readFailureFrom(db, rc);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');  // the log takes one line
        return {Outcome::Damaged, "failed its integrity check: " + check};
    }

    std::int64_t appId = 0, version = 0, objects = 0;
    std::string tableSql;
    bool hasTable = false;
    auto readInt = [](std::int64_t& out) {
        return [&out](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); };
    };
    if ((rc = queryOne(db, "PRAGMA application_id", readInt(appId))) != SQLITE_OK ||
        (rc = queryOne(db, "PRAGMA user_version", readInt(version))) != SQLITE_OK ||
        (rc = queryOne(db, "SELECT count(*) FROM sqlite_schema", readInt(objects))) != SQLITE_OK ||
        (rc = queryOne(db,
                       "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'fw_prefs'",
                       [&](sqlite3_stmt* s) {
                           hasTable = true;
                           tableSql = columnText(s, 0);
                       })) != SQLITE_OK) {
        return readFailureFrom(db, rc);
    }
    // An empty database (new, or killed while being created) is adopted; anything else must
    // carry our mark and our schema.
    bool fresh = appId == 0 && version == 0 && objects == 0;
    if (!fresh && appId != kApplicationId)
        return {Outcome::Damaged,
                "another program's database (application_id " + std::to_string(appId) + ")"};
    if (!fresh && (version != kSchemaVersion || !hasTable || tableSql != kTableSql))
        return {Outcome::Damaged,
                "not the store's schema (version " + std::to_string(version) + ")"};

    std::string mode;
    rc = queryOne(db, "PRAGMA journal_mode = WAL",
                  [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc != SQLITE_OK) return failureFrom(db, rc);
    rc = exec(db, mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return failureFrom(db, rc);
    if (mode != "wal")
        log("preference store: WAL is not available (journal mode ", mode,
            "); using a rollback journal with synchronous FULL");
    if (Failure f = checkSize(file); f.outcome != Outcome::Ready) return f;
    if (fresh && (rc = createSchema()) != SQLITE_OK) return failureFrom(db, rc);

    const std::pair<Stmt*, const char*> statements[] = {{&begin_, "BEGIN IMMEDIATE"},
                                                        {&commit_, "COMMIT"},
                                                        {&upsert_, kUpsertSql},
                                                        {&delete_, kDeleteSql}};
    for (const auto& [stmt, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt->reset(raw);
        if (rc != SQLITE_OK) return failureFrom(db, rc);
    }
    return {Outcome::Ready, {}};
}

// A file cut short (a copy that stopped early, a truncate) reads its missing tail as zeros, and
// both of SQLite's checks pass: the size must be the page count times the page size. The main
// file alone may be shorter than that while the log still holds its last pages (a kill during a
// checkpoint), so the size is compared only after a checkpoint has copied every page of the log
// into the file, which leaves the file exactly its page count long. Another process may write
// meanwhile, and a store never shrinks: the page count read before the checkpoint is a lower
// bound of the size, the one read after it an upper bound.
Failure StoreFile::checkSize(const fs::path& file) {
    sqlite3* db = db_.get();
    std::int64_t pageSize = 0, pagesBefore = 0, pagesAfter = 0;
    auto readInt = [](std::int64_t& out) {
        return [&out](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); };
    };
    int rc = queryOne(db, "PRAGMA page_size", readInt(pageSize));
    if (rc == SQLITE_OK) rc = queryOne(db, "PRAGMA page_count", readInt(pagesBefore));
    if (rc != SQLITE_OK) return failureFrom(db, rc);
    int framesInLog = 0, framesCopied = 0;
    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &framesInLog,
                                   &framesCopied);
    // Busy, or a reader of another process holds back part of the log: nothing to compare yet.
    if (rc != SQLITE_OK || framesCopied < framesInLog) return {Outcome::Ready, {}};
    std::error_code ec;
    const auto size = static_cast<std::int64_t>(fs::file_size(file, ec));
    if (ec) return {Outcome::Unavailable, "cannot read the size of the file: " + ec.message()};
    rc = queryOne(db, "PRAGMA page_count", readInt(pagesAfter));
    if (rc != SQLITE_OK) return failureFrom(db, rc);
    if (size % pageSize == 0 && size >= pagesBefore * pageSize && size <= pagesAfter * pageSize)
        return {Outcome::Ready, {}};
    return {Outcome::Damaged, "its size, " + std::to_string(size) + " bytes, is not the " +
                                  std::to_string(pagesAfter) + " pages of " +
                                  std::to_string(pageSize) + " bytes its header gives"};
}

int StoreFile::createSchema() {
    sqlite3* db = db_.get();
    std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(kApplicationId) +
                      "; " + kTableSql +
                      "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
    int rc = exec(db, sql.c_str());
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return rc;
}

int StoreFile::loadInto(Table& table, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), kSelectAllSql, -1, &raw, nullptr);
    Stmt stmt(raw);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::optional<PrefValue> value = columnValue(raw, 1);
        if (!value)
            ++skipped;
        else
            table.try_emplace(columnText(raw, 0), Slot{std::move(*value)});
    }
    if (rc != SQLITE_DONE) {
        error = describe(db_.get(), rc);
        return -1;
    }
    return skipped;
}

int StoreFile::bindValue(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return sqlite3_bind_int(upsert_.get(), 2, *number);
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(upsert_.get(), 2, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int StoreFile::write(bool clearFirst, const std::vector<Table::value_type*>& changes,
                     std::string& error) {
    sqlite3* db = db_.get();
    int rc = step(begin_.get());
    if (rc == SQLITE_OK && clearFirst) rc = exec(db, kDeleteAllSql);
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        const std::string& key = (*it)->first;
        const Slot& slot = (*it)->second;
        sqlite3_stmt* stmt = slot.present ? upsert_.get() : delete_.get();
        rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && slot.present) rc = bindValue(slot.value);
        if (rc == SQLITE_OK) rc = step(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) rc = step(commit_.get());
    if (rc == SQLITE_OK) return rc;
    error = describe(db, rc);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return rc;
}

bool StoreFile::checkpoint(std::string& error) {
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = describe(db_.get(), rc);
    return false;
}

bool StoreFile::refusesWritesByItsContent(const fs::path& file, int sqliteCode) const {
    return sqliteCode == SQLITE_READONLY && db_ && sqlite3_db_readonly(db_.get(), "main") == 1 &&
           ::access(file.c_str(), W_OK) == 0;
}

// ---- reading a store that refuses writes ---------------------------------------------------

// Loads the rows of a store that cannot be opened for writing (a folder or file that refuses
// writes) when SQLite can still read it: read-only, or else as an immutable file (when not even
// the -shm file can be created; a store closed cleanly has nothing left in its -wal).
// Returns the number of rows loaded, or -1.
int readOnlySnapshot(const fs::path& file, Table& table) {
    if (!notARegularFile(file).empty()) return -1;
    DbHandle db;
    for (bool immutable : {false, true}) {
        std::string uri = fileUri(file) + (immutable ? "?immutable=1" : "?mode=ro");
        sqlite3* raw = nullptr;
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(uri.c_str(), &raw, flags, nullptr);
        db.reset(raw);
        if (rc == SQLITE_OK &&
            queryOne(raw, "PRAGMA quick_check(1)", [](sqlite3_stmt*) {}) == SQLITE_OK)
            break;
        db.reset();
    }
    if (!db) return -1;
    sqlite3* raw = db.get();
    std::int64_t appId = 0;
    std::string tableSql;
    queryOne(raw, "PRAGMA application_id",
             [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); });
    queryOne(raw, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'fw_prefs'",
             [&](sqlite3_stmt* s) { tableSql = columnText(s, 0); });
    if (appId != kApplicationId || tableSql != kTableSql) return -1;
    std::size_t before = table.size();
    sqlite3_stmt* rawStmt = nullptr;
    int rc = sqlite3_prepare_v2(raw, kSelectAllSql, -1, &rawStmt, nullptr);
    Stmt stmt(rawStmt);
    while (rc == SQLITE_OK && sqlite3_step(rawStmt) == SQLITE_ROW) {
        if (std::optional<PrefValue> value = columnValue(rawStmt, 1))
            table.try_emplace(columnText(rawStmt, 0), Slot{std::move(*value)});
    }
    return static_cast<int>(table.size() - before);
}

// ---- moving a damaged file aside -----------------------------------------------------------

fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = withSuffix(file, std::string(".damaged-") + stamp);
    fs::path candidate = base;
    for (int n = 2; pathTaken(candidate) || pathTaken(withSuffix(candidate, "-wal")); ++n)
        candidate = withSuffix(withSuffix(base, "-"), std::to_string(n));
    return candidate;
}

// Renames the file and its companions aside. A companion that cannot be moved is removed: a
// stale -wal beside a fresh database would be replayed into it. Returns an error text or "".
std::string moveAside(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return ec.message();
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = withSuffix(file, suffix);
        if (!pathTaken(companion)) continue;
        fs::rename(companion, withSuffix(aside, suffix), ec);
        if (ec) fs::remove(companion, ec);
        if (ec) return "cannot move or remove " + companion.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace fw::prefs
