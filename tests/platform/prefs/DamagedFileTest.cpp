// A file that is not a readable store is moved aside (the log names both files) and a fresh
// store is used; the moved file keeps its bytes.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "PrefsTestSupport.h"
#include "prefs/PreferenceStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::rawQuery;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

// One draw gives one byte, its low eight bits. The C++ standard fixes what mt19937 yields for a
// seed, so equal arguments give equal bytes on every run and a failure can be repeated.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// A real store with enough rows to span many pages, closed cleanly (its WAL checkpointed).
void writeRealStore(const fs::path& file) {
    PreferenceStore store(file);
    // The values alone come to 2000 * 40 = 80000 bytes, nearly 20 pages of 4096. The cases that
    // halve the file or overwrite its third page rely on this size.
    for (int i = 0; i < 2000; ++i)
        store.setString(test::numbered("key", i), std::string(40, 'a' + i % 26));
    store.save();
}

// Despite its name this also grows a file: resize_file fills any added bytes with zeros, which
// LongerThanItsHeaderSays uses.
void truncateTo(const fs::path& file, std::uintmax_t size) {
    fs::resize_file(file, size);
}

// One way to spoil a file. `make` gets a path where no file exists yet and must leave one there
// that the store refuses on opening. `name` becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct DamageCase {
    std::string name;
    std::function<void(const fs::path&)> make;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of the object's raw bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// Each case must be refused at open, not at a later save, because the test expects an empty store
// and one log line straight away.
std::vector<DamageCase> damageCases() {
    return {
        {"GarbageBytes", [](const fs::path& f) { writeFile(f, randomBytes(8192, 1)); }},
        {"ATextFile", [](const fs::path& f) { writeFile(f, "Coins=1500\nCurrentLevel=3\n"); }},
        {"SqliteHeaderThenGarbage",
         [](const fs::path& f) {
             // The explicit length 16 keeps the NUL that ends SQLite's header string. Without it
             // the string would stop after 15 characters and the garbage would begin one byte
             // early.
             writeFile(f, std::string("SQLite format 3\0", 16) + randomBytes(4096 * 3, 2));
         }},
        {"TruncatedInsideItsHeader",
         [](const fs::path& f) {
             writeRealStore(f);
             // SQLite's header is 100 bytes long, so 60 bytes cut it off partway.
             truncateTo(f, 60);
         }},
        {"TruncatedRealStore",
         [](const fs::path& f) {
             writeRealStore(f);
             // The first page survives, so the header still counts all the pages while half of the
             // bytes are gone.
             truncateTo(f, fs::file_size(f) / 2);
         }},
        // A file cut short by a few bytes reads the missing tail of its last page as zeros
        // ("CurrentLeve\0"), and both of SQLite's checks pass.
        {"CutShortByAByte",
         [](const fs::path& f) {
             { PreferenceStore(f).setInt("CurrentLevel", 5); }
             // The braces above close the store first, so its row is already in the database file
             // when the size is taken.
             truncateTo(f, fs::file_size(f) - 1);
         }},
        {"ManyPagesCutShortByAFewBytes",
         [](const fs::path& f) {
             writeRealStore(f);
             truncateTo(f, fs::file_size(f) - 3);
         }},
        {"LongerThanItsHeaderSays",
         [](const fs::path& f) {
             { PreferenceStore(f).setInt("CurrentLevel", 5); }
             // One page of zeros is added, so the length remains a whole number of pages and
             // disagrees only with the page count in the header.
             truncateTo(f, fs::file_size(f) + 4096);
         }},
        {"AnUnknownSchemaFormat",
         [](const fs::path& f) {
             writeRealStore(f);
             std::string bytes = readFile(f);
             // Bytes 44 to 47 of the header hold SQLite's schema format number, for which 1 to 4
             // are defined.
             bytes.replace(44, 4, std::string("\xff\xff\xff\xd6", 4));
             writeFile(f, bytes);
         }},
        {"APageOverwritten",
         [](const fs::path& f) {
             writeRealStore(f);
             std::string bytes = readFile(f);
             // This is the third page, bytes 8192 to 12287. The replacement has the same length,
             // so the header and the file size still agree and the damage lies in the page's
             // content.
             bytes.replace(4096 * 2, 4096, randomBytes(4096, 3));
             writeFile(f, bytes);
         }},
        {"AnotherProgramsDatabase",
         [](const fs::path& f) {
             // SQLite reads this file without trouble, but it lacks the store's application_id. It
             // must be kept aside, not written into.
             rawQuery(f,
                      "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
                      "INSERT INTO users (name) VALUES ('ada');");
         }},
        {"AnotherProgramsTableOfTheSameName",
         [](const fs::path& f) {
             // The table's name matches but its columns do not: the key is no primary key, and the
             // mark is absent too.
             rawQuery(f,
                      "CREATE TABLE fw_prefs (key TEXT, value TEXT);"
                      "INSERT INTO fw_prefs VALUES ('Coins', 'lots');");
         }},
        {"OurMarkWithAnotherSchema",
         [](const fs::path& f) {
             // Here the mark is the one a real store carries, so the table's schema has to be
             // checked as well.
             rawQuery(f, test::numbered("PRAGMA application_id = ", 0x46577072) +
                             "; CREATE TABLE fw_prefs (key TEXT PRIMARY KEY, value TEXT);");
         }},
        {"OurStoreFromANewerVersion",
         [](const fs::path& f) {
             { PreferenceStore(f).setInt("Coins", 5); }
             // A store writes user_version 1, as TheFileCarriesTheStoreMarkAndSchema shows. With 2
             // the file is set aside, although its table and rows are intact.
             rawQuery(f, "PRAGMA user_version = 2");
         }},
    };
}

// GoogleTest builds a new fixture for each case, so each gets its own directory and a count of
// moved files starts from none.
class DamagedFile : public ::testing::TestWithParam<DamageCase> {
  protected:
    fs::path file() const { return dir_ / "prefs.sqlite"; }
    // Lists the moved databases only. `rfind(prefix, 0) == 0` is a starts-with test, and a log or
    // shared-memory file moved along with its database is left out so that one move counts as one.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& name : dir_.names())
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                out.push_back(dir_ / name);
        return out;
    }
    ScratchDir dir_;
};

TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreIsUsed) {
    GetParam().make(file());
    // Read after the damage and before the store opens the file, since afterwards this path holds
    // the fresh store.
    const std::string original = readFile(file());
    // Capturing starts after make(), because some cases open a real store there and the test below
    // counts exactly one line.
    LogCapture log;
    {
        PreferenceStore store(file());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.size(), 0u);
        store.setInt("Coins", 42);
        EXPECT_TRUE(store.save());
    }
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u) << log.text();
    EXPECT_EQ(readFile(aside[0]), original) << "the moved file keeps its bytes";

    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_NE(lines[0].find("not a readable store"), std::string::npos) << lines[0];
    // The trailing space matters: the moved file's path begins with the store's own path, so
    // without the space a line naming only the moved file would pass.
    EXPECT_NE(lines[0].find(file().string() + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];

    PreferenceStore reopened(file());
    // Reading through a second store shows that the fresh one was written to disk under the old
    // name and was not just held in memory.
    EXPECT_EQ(reopened.getInt("Coins", 0), 42);
    EXPECT_EQ(reopened.size(), 1u);
    EXPECT_EQ(test::integrityCheck(file()), "ok");
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, DamagedFile, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return info.param.name; });

TEST(DamagedFileMore, AnEmptyFileIsAdoptedAsANewStore) {
    ScratchDir dir;
    // SQLite treats a file of zero bytes as a new database, so there is nothing to preserve and no
    // reason to log.
    writeFile(dir / "prefs.sqlite", "");
    LogCapture log;
    {
        PreferenceStore store(dir / "prefs.sqlite");
        EXPECT_TRUE(store.isPersistent());
        store.setInt("k", 1);
    }
    EXPECT_EQ(log.text(), "");
    // The closed store leaves just its database: no moved file, and no -wal or -shm, which SQLite
    // removes when the last connection closes cleanly.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"prefs.sqlite"});
    EXPECT_EQ(PreferenceStore(dir / "prefs.sqlite").getInt("k", 0), 1);
}

TEST(DamagedFileMore, ItsWriteAheadLogGoesAsideWithIt) {
    ScratchDir dir;
    writeFile(dir / "prefs.sqlite", randomBytes(4096, 4));
    // SQLite pairs a log with its database by name, so a log left behind would sit beside the
    // fresh prefs.sqlite.
    writeFile(dir / "prefs.sqlite-wal", randomBytes(1000, 5));
    const std::string wal = readFile(dir / "prefs.sqlite-wal");
    LogCapture log;
    { PreferenceStore(dir / "prefs.sqlite").setInt("k", 1); }
    int walsAside = 0;
    for (const auto& name : dir.names()) {
        // The size test comes before the substr, as `size() - 4` would wrap around for a shorter
        // name.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.size() > 4 &&
            name.substr(name.size() - 4) == "-wal") {
            ++walsAside;
            EXPECT_EQ(readFile(dir / name), wal);
        }
    }
    EXPECT_EQ(walsAside, 1);
    EXPECT_EQ(PreferenceStore(dir / "prefs.sqlite").getInt("k", 0), 1);
}

TEST(DamagedFileMore, TwoDamagedFilesInOneSecondGetTwoNames) {
    ScratchDir dir;
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        // The second round overwrites the fresh store that the first one left, with other bytes
        // (seed 11 after 10), so a second file must be moved while the first is still there.
        writeFile(dir / "prefs.sqlite", randomBytes(4096, 10 + round));
        PreferenceStore store(dir / "prefs.sqlite");
        EXPECT_TRUE(store.isPersistent());
    }
    int aside = 0;
    for (const auto& name : dir.names())
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            ++aside;
    EXPECT_EQ(aside, 2);
}

TEST(DamagedFileMore, AFileDamagedWhileOpenIsSetAsideAndWrittenAfresh) {
    ScratchDir dir;
    LogCapture log;
    const fs::path file = dir / "prefs.sqlite";
    PreferenceStore store(file);
    for (int i = 0; i < 300; ++i) store.setString(test::numbered("key", i), std::string(50, 'x'));
    ASSERT_TRUE(store.save());
    // Another connection moves everything into the file and empties the log, so that the store
    // must read its pages from the file again; then the file's pages after the first go bad.
    ASSERT_EQ(rawQuery(file, "PRAGMA wal_checkpoint(TRUNCATE)"), std::vector<std::string>{"0"});
    std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 4096u * 3);
    {
        // Opening with both in and out keeps the existing bytes, where out alone would empty the
        // file. The store's open connection thus sees the same file change beneath it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The first page with its header stays good, so the trouble shows only when later pages
        // are read.
        f.seekp(4096);
        std::string garbage = randomBytes(bytes.size() - 4096, 6);
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    store.setString("key5", "changed");
    store.setInt("Coins", 8);
    EXPECT_TRUE(store.save()) << log.text();
    EXPECT_NE(log.text().find("moved it aside"), std::string::npos) << log.text();
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins", 0), 8);
    EXPECT_EQ(reopened.getString("key5", ""), "changed");
    // key299 was already saved and not changed since, so finding it shows that the new file got
    // everything the store held, not just the two unsaved keys.
    EXPECT_EQ(reopened.getString("key299", ""), std::string(50, 'x'));
    // The 300 numbered keys and Coins.
    EXPECT_EQ(reopened.size(), 301u);
    EXPECT_EQ(test::integrityCheck(file), "ok");
}

// A store whose header asks for a newer file format to write it (byte 18, the write version,
// above 2) opens and reads, but SQLite refuses every write: it is set aside at the first save
// and everything it held is written afresh, rather than the game going on in memory for good.
TEST(DamagedFileMore, AFileSqliteReadsButWillNotWriteIsWrittenAfreshWithItsRows) {
    ScratchDir dir;
    LogCapture log;
    const fs::path file = dir / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.setInt("Coins", 1500);
        store.setInt("CurrentLevel", 5);
    }
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        // Only the write version changes. The read version in byte 19 is left alone, which is why
        // the store can still load its rows.
        f.put(4);
    }
    PreferenceStore store(file);
    ASSERT_TRUE(store.isPersistent()) << log.text();
    EXPECT_EQ(store.getInt("Coins", 0), 1500);
    // The value has to differ from the held 1500, or nothing would be dirty and the save would not
    // try to write.
    store.setInt("Coins", 1600);
    EXPECT_TRUE(store.save()) << log.text();
    EXPECT_NE(log.text().find("SQLite reads it but will not write it"), std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("moved it aside"), std::string::npos) << log.text();
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins", 0), 1600);
    // This store never wrote CurrentLevel; it was only loaded from the old file, so it must have
    // been carried over.
    EXPECT_EQ(reopened.getInt("CurrentLevel", 0), 5);
    // Another save shows that the new file takes writes and did not inherit the changed version
    // byte.
    reopened.setInt("Coins", 1700);
    EXPECT_TRUE(reopened.save()) << log.text();
    EXPECT_EQ(test::integrityCheck(file), "ok");
}

}  // namespace
}  // namespace fw
