// The preference store's contract: typed reads with defaults, case-sensitive keys, writes seen
// at once, flushes of dirty keys, flushing on its own from tick().

#include "prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>

#include "PrefsTestSupport.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

using test::LogCapture;
using test::ScratchDir;

// Stores are locals of the test bodies, so they are closed before the fixture destroys dir_ and
// log_.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // The path is the same on each call within a test, so building a second store from it reopens
    // the first one's file.
    std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }
    ScratchDir dir_;
    LogCapture log_;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheNamedDefault) {
    PreferenceStore store(file());
    EXPECT_EQ(store.getInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store.getInt("Coins", 0), 0);
    EXPECT_EQ(store.getString("GAME_LAST_OPENED", "now"), "now");
    // The reads above must not have created the keys they asked for: a default is returned, not
    // stored.
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFile) {
    struct Case {
        std::string key;
        PrefValue value;
    };
    // The list holds the integer limits and text that would break SQL built by pasting strings
    // together. The value with a NUL gives its length, 3, as it would otherwise end after "a".
    // Keys must be distinct, since the reopened store's size is compared with the number of cases.
    const std::vector<Case> cases = {
        {"Coins", 1500},
        {"Negative", -250},
        {"Max", INT32_MAX},
        {"Min", INT32_MIN},
        {"Zero", 0},
        {"Rate Us", 1},
        {"GAME_LAST_OPENED", std::string("12/23/2024 3:04:05\u202fPM")},
        {"Empty", std::string()},
        {"Quotes", std::string("it's \"quoted\"; DROP TABLE fw_prefs; --")},
        {"Nul", std::string("a\0b", 3)},
        {"Unicode", std::string("Ünïcødé ✓ 日本")},
        {"", std::string("the empty key")},
        {"'; DELETE FROM fw_prefs; --", 7},
    };
    {
        PreferenceStore store(file());
        ASSERT_TRUE(store.isPersistent());
        for (const auto& c : cases) {
            // Index 0 of the variant is the integer and index 1 the string.
            if (c.value.index() == 0)
                store.setInt(c.key, std::get<0>(c.value));
            else
                store.setString(c.key, std::get<1>(c.value));
        }
        EXPECT_TRUE(store.save());
    }
    PreferenceStore reopened(file());
    ASSERT_EQ(reopened.size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(reopened.hasKey(c.key));
        // The defaults 42 and "default" occur as no case's value, so a lost or mistyped entry
        // cannot pass by returning its default.
        if (c.value.index() == 0)
            EXPECT_EQ(reopened.getInt(c.key, 42), std::get<0>(c.value));
        else
            EXPECT_EQ(reopened.getString(c.key, "default"), std::get<1>(c.value));
    }
    EXPECT_EQ(test::integrityCheck(file()), "ok");
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitive) {
    PreferenceStore store(file());
    store.setInt("Coins", 10);
    store.setInt("coins", 20);
    store.setInt("COINS", 30);
    store.save();
    // Reopening puts the file's key comparison to the test too: a case-insensitive key column
    // would have merged the three rows.
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getInt("Coins", 0), 10);
    EXPECT_EQ(reopened.getInt("coins", 0), 20);
    EXPECT_EQ(reopened.getInt("COINS", 0), 30);
    EXPECT_FALSE(reopened.hasKey("cOins"));
}

TEST_F(PreferenceStoreTest, AReadOfTheOtherTypeGivesTheDefault) {
    PreferenceStore store(file());
    store.setInt("n", 5);
    store.setString("s", "text");
    EXPECT_EQ(store.getString("n", "def"), "def");
    EXPECT_EQ(store.getInt("s", -1), -1);
    // A read of the wrong type neither converts nor removes the value. So hasKey() being true does
    // not mean that getInt() will return something stored.
    EXPECT_TRUE(store.hasKey("n"));
    EXPECT_TRUE(store.hasKey("s"));
}

TEST_F(PreferenceStoreTest, AWriteReplacesValueAndType) {
    {
        PreferenceStore store(file());
        store.setInt("k", 5);
        // Saving here puts an integer row into the file, so the second save must replace a row of
        // another type.
        store.save();
        store.setString("k", "five");
        // 0 is the default, not a conversion: the old 5 is gone as soon as the string is set.
        EXPECT_EQ(store.getInt("k", 0), 0);
        EXPECT_EQ(store.getString("k", ""), "five");
        store.save();
    }
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getString("k", ""), "five");
    auto entries = reopened.entries();
    // A single entry shows that the key alone identifies a row; its type is not part of the
    // identity.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type(), PrefType::String);
}

TEST_F(PreferenceStoreTest, AWriteIsVisibleAtOnceWithoutASave) {
    PreferenceStore store(file());
    store.setInt("Coins", 2);
    EXPECT_EQ(store.getInt("Coins", 0), 2);
    // The usual read, add and write back works on unsaved values: 2 + 2 gives 4.
    store.setInt("Coins", store.getInt("Coins", 0) + 2);
    EXPECT_EQ(store.getInt("Coins", 0), 4);
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, WritingTheHeldValueMarksNothingDirty) {
    PreferenceStore store(file());
    store.setInt("a", 1);
    store.setString("b", "x");
    ASSERT_TRUE(store.save());
    // A set is compared with the value held, so repeating it after a save leaves nothing to flush.
    // The change from 1 to 2 below is the contrast.
    store.setInt("a", 1);
    store.setString("b", "x");
    EXPECT_FALSE(store.hasUnsavedChanges());
    store.setInt("a", 2);
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, WritesWithoutASaveArePersistedByTheDestructor) {
    { PreferenceStore(file()).setInt("Coins", 12); }
    // The temporary store above is destroyed at the end of its statement, and that is when the
    // write reaches the file.
    EXPECT_EQ(PreferenceStore(file()).getInt("Coins", 0), 12);
}

TEST_F(PreferenceStoreTest, DeletionsArePersisted) {
    {
        PreferenceStore store(file());
        store.setInt("keep", 1);
        store.setInt("drop", 2);
        store.setString("dropText", "x");
        // The rows must be in the file first, or the deletions would have nothing there to remove.
        store.save();
        EXPECT_TRUE(store.deleteKey("drop"));
        EXPECT_TRUE(store.deleteKey("dropText"));
        // deleteKey() reports whether the key was present.
        EXPECT_FALSE(store.deleteKey("never"));
        EXPECT_FALSE(store.hasKey("drop"));
        EXPECT_EQ(store.getInt("drop", -1), -1);
        EXPECT_EQ(store.size(), 1u);
        store.save();
    }
    PreferenceStore reopened(file());
    EXPECT_TRUE(reopened.hasKey("keep"));
    EXPECT_FALSE(reopened.hasKey("drop"));
    EXPECT_FALSE(reopened.hasKey("dropText"));
    // Counting with plain SQL bypasses the store's own loading, so a row that was merely hidden on
    // reading would show up.
    EXPECT_EQ(test::rawQuery(file(), "SELECT count(*) FROM fw_prefs"),
              std::vector<std::string>{"1"});
}

TEST_F(PreferenceStoreTest, ADeletedKeyWrittenAgainIsKept) {
    {
        PreferenceStore store(file());
        store.setInt("k", 1);
        store.save();
        store.deleteKey("k");
        // The delete and the new write are both pending at the next save. The write has to win; a
        // delete applied after it would lose the key.
        store.setInt("k", 3);
        store.save();
    }
    EXPECT_EQ(PreferenceStore(file()).getInt("k", 0), 3);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsTheFile) {
    {
        PreferenceStore store(file());
        for (int i = 0; i < 20; ++i) store.setInt(test::numbered("k", i), i);
        store.save();
        store.deleteAll();
        // This write shares a flush with the clearing of the 20 saved keys, so the clearing must
        // take effect first. A final size of 1 rules out both a leftover key and a lost "after".
        store.setInt("after", 1);
        EXPECT_EQ(store.size(), 1u);
        store.save();
    }
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened.getInt("after", 0), 1);
}

TEST_F(PreferenceStoreTest, EntriesAreSortedWithTheirTypes) {
    PreferenceStore store(file());
    store.setInt("b", 2);
    store.setString("a", "one");
    store.setInt("B", 3);
    store.setInt("gone", 3);
    // The deletion has not been saved yet, but entries() must already leave the key out.
    store.deleteKey("gone");
    auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    // Order is by character code: 'B' is 66, 'a' is 97 and 'b' is 98. Sorting without regard to
    // case would put "a" first.
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].type(), PrefType::String);
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(prefTypeName(entries[2].type()), "int");
}

TEST_F(PreferenceStoreTest, TickFlushesOnceTheOldestUnsavedWriteHasWaited) {
    // With a delay of 2.0, the first write has waited 1.0 + 0.9 = 1.9 after two ticks, which is
    // too short, and 2.1 after the third. Had the second write restarted the wait, only 1.1 would
    // have passed by then and nothing would be flushed.
    PreferenceStore store(file(), {.autoFlushDelay = 2.0});
    store.setInt("Coins", 2);
    store.tick(1.0);
    store.setInt("Coins", 4);  // a later write does not push the flush back
    store.tick(0.9);
    EXPECT_TRUE(store.hasUnsavedChanges());
    // A second store on the same file sees only what has been flushed, so it tells the file's
    // state apart from the first store's memory.
    EXPECT_FALSE(PreferenceStore(file()).hasKey("Coins"));
    store.tick(0.2);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(file()).getInt("Coins", 0), 4);
}

TEST_F(PreferenceStoreTest, TickIgnoresNegativeAndNonFiniteTimes) {
    PreferenceStore store(file(), {.autoFlushDelay = 1.0});
    store.setInt("k", 1);
    // Each of these would spoil a running sum: -100 would put the flush off, NaN would make every
    // later comparison false, and infinity would flush at once.
    store.tick(-100);
    store.tick(std::numeric_limits<double>::quiet_NaN());
    store.tick(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(store.hasUnsavedChanges());
    // The wait is still at zero here, so a tick of exactly the delay is enough to flush.
    store.tick(1.0);
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, TheFileCarriesTheStoreMarkAndSchema) {
    { PreferenceStore(file()).setInt("k", 1); }
    EXPECT_EQ(test::rawQuery(file(), "PRAGMA application_id"),
              std::vector<std::string>{std::to_string(0x46577072)});
    EXPECT_EQ(test::rawQuery(file(), "PRAGMA user_version"), std::vector<std::string>{"1"});
    // WAL mode is recorded in the database file, so a new connection reports it as well; a file
    // without it would give "delete".
    EXPECT_EQ(test::rawQuery(file(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // Integers are stored as SQLite integers, not as text, which lets the value's type survive a
    // reopening.
    EXPECT_EQ(test::rawQuery(file(), "SELECT typeof(value) FROM fw_prefs"),
              std::vector<std::string>{"integer"});
}

TEST_F(PreferenceStoreTest, ACheckpointPutsEverythingIntoTheDatabaseFileItself) {
    PreferenceStore store(file());
    store.setInt("Coins", 99);
    ASSERT_TRUE(store.flush());
    // Flushed, the write is in the write-ahead log only: a copy of the bare file lacks it.
    fs::copy_file(file(), dir_ / "before.sqlite");
    // The copy has another name and no log beside it, so it shows what the database file holds by
    // itself.
    EXPECT_FALSE(PreferenceStore(dir_ / "before.sqlite").hasKey("Coins"));
    // Name is still unsaved when checkpoint() is called, so that call has to flush before it moves
    // the log into the file.
    store.setString("Name", "farmer");
    EXPECT_TRUE(store.checkpoint());
    EXPECT_FALSE(store.hasUnsavedChanges());
    fs::copy_file(file(), dir_ / "after.sqlite");
    PreferenceStore copy(dir_ / "after.sqlite");
    EXPECT_EQ(copy.getInt("Coins", 0), 99);
    EXPECT_EQ(copy.getString("Name", ""), "farmer");
    EXPECT_TRUE(PreferenceStore().checkpoint());
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFileSeeEachOthersFlushesOnOpen) {
    PreferenceStore game(file());
    game.setInt("Coins", 10);
    game.save();
    {
        // The second store opens while the first is still open, and loads what that one has saved.
        PreferenceStore tool(file());
        EXPECT_EQ(tool.getInt("Coins", 0), 10);
        tool.setInt("Other", 1);
        EXPECT_TRUE(tool.save());
    }
    // game opened before Other was written and does not know of it. Its save must write only its
    // own dirty keys; rewriting the whole table would drop the other store's row.
    game.setInt("Coins", 11);
    EXPECT_TRUE(game.save());
    PreferenceStore after(file());
    EXPECT_EQ(after.getInt("Coins", 0), 11);
    EXPECT_EQ(after.getInt("Other", 0), 1);
}

TEST(PreferenceStoreInMemory, KeepsValuesAndNeverTouchesAFile) {
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.file().empty());
    store.setInt("Coins", 3);
    store.setString("s", "x");
    EXPECT_TRUE(store.deleteKey("s"));
    // With no file there is nothing to flush to, so writes and deletions leave no unsaved changes
    // and save() succeeds without doing anything.
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.save());
    store.tick(10);
    EXPECT_EQ(store.getInt("Coins", 0), 3);
    EXPECT_EQ(store.size(), 1u);
    store.deleteAll();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.text(), "");
}

TEST(PreferenceStoreInMemory, MovesKeepTheValues) {
    PreferenceStore a;
    a.setInt("k", 1);
    PreferenceStore b(std::move(a));
    EXPECT_EQ(b.getInt("k", 0), 1);
    PreferenceStore c;
    // Move assignment replaces a store that already exists, a separate path from the move
    // construction above.
    c = std::move(b);
    EXPECT_EQ(c.getInt("k", 0), 1);
}

}  // namespace
}  // namespace fw
