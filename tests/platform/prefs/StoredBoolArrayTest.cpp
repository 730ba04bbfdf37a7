// The stored boolean array: its keys (the save format) and its edge cases.

#include "prefs/StoredBoolArray.h"

#include <gtest/gtest.h>

#include "PrefsTestSupport.h"

namespace fw {
namespace {

using test::LogCapture;
using test::ScratchDir;

// The expected keys are spelled out as literals because saved files hold them: a changed prefix
// would leave existing arrays unread. The index is appended to the name in plain decimal, with no
// separator or padding, so element 12 of "Owned" is "BoolArray:Owned12".
TEST(StoredBoolArray, KeysFollowPart11) {
    EXPECT_EQ(kBoolArrayLengthPrefix, std::string(kBoolArrayElementPrefix) + "L:");
    EXPECT_EQ(boolArrayLengthKey("Owned"), "BoolArray:L:Owned");
    EXPECT_EQ(boolArrayElementKey("Owned", 3), "BoolArray:Owned3");
    EXPECT_EQ(boolArrayElementKey("Owned", 12), "BoolArray:Owned12");
}

TEST(StoredBoolArray, FiveElementsRoundTripThroughTheFile) {
    ScratchDir dir;
    const std::vector<bool> owned = {true, false, true, true, false};
    {
        PreferenceStore store(dir / "prefs.sqlite");
        setBoolArray(store, "Owned", owned);
        store.save();
    }
    // The writing store's scope has ended by now, so this second store can only get its values
    // from the file.
    PreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(getBoolArray(store, "Owned"), owned);
    EXPECT_EQ(store.getInt("BoolArray:L:Owned", 0), 5);
    EXPECT_EQ(store.getInt("BoolArray:Owned0", -1), 1);
    EXPECT_EQ(store.getInt("BoolArray:Owned1", -1), 0);
    // Five element keys plus the one length key.
    EXPECT_EQ(store.size(), 6u);
}

TEST(StoredBoolArray, AnAbsentLengthReadsAsAnEmptyArray) {
    PreferenceStore store;
    store.setInt("BoolArray:Owned0", 1);  // an element without its length
    // The length key alone decides how many elements are read; with none, the stored element 0 is
    // not looked at.
    EXPECT_TRUE(getBoolArray(store, "Owned").empty());
}

TEST(StoredBoolArray, WithOnlyItsLengthKeyLeftTheElementsReadFalse) {
    ScratchDir dir;
    {
        PreferenceStore store(dir / "prefs.sqlite");
        setBoolArray(store, "Owned", {true, true, true, true, true});
        store.save();
        // Deletes elements 0 to 4 but keeps "BoolArray:L:Owned" at 5, so the array still has five
        // entries and each missing one falls back to false.
        for (std::size_t i = 0; i < 5; ++i) store.deleteKey(boolArrayElementKey("Owned", i));
        store.save();
    }
    PreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(getBoolArray(store, "Owned"), std::vector<bool>(5, false));
}

TEST(StoredBoolArray, AnyNonZeroElementReadsTrue) {
    PreferenceStore store;
    store.setInt("BoolArray:L:A", 3);
    store.setInt("BoolArray:A0", 7);
    store.setInt("BoolArray:A1", -1);
    store.setString("BoolArray:A2", "1");  // not an int: reads as absent
    EXPECT_EQ(getBoolArray(store, "A"), (std::vector<bool>{true, true, false}));
}

TEST(StoredBoolArray, ANegativeLengthReadsEmptyAndAHugeOneIsCapped) {
    LogCapture log;
    PreferenceStore store;
    store.setInt("BoolArray:L:A", -4);
    EXPECT_TRUE(getBoolArray(store, "A").empty());
    // INT32_MAX would ask for 2147483647 elements. The result must stop at kMaxBoolArrayLength and
    // a log line must say so, which is why the capture is set up first.
    store.setInt("BoolArray:L:A", INT32_MAX);
    EXPECT_EQ(getBoolArray(store, "A").size(), kMaxBoolArrayLength);
    EXPECT_NE(log.text().find("beyond"), std::string::npos);
}

TEST(StoredBoolArray, AShorterArrayRemovesTheOldElementKeys) {
    PreferenceStore store;
    setBoolArray(store, "Owned", {true, true, true, true, true});
    // Shrinking from five to two must delete elements 2 to 4; the checks below look at both ends
    // of that range.
    setBoolArray(store, "Owned", {false, true});
    EXPECT_EQ(getBoolArray(store, "Owned"), (std::vector<bool>{false, true}));
    EXPECT_FALSE(store.hasKey("BoolArray:Owned2"));
    EXPECT_FALSE(store.hasKey("BoolArray:Owned4"));
    setBoolArray(store, "Owned", {});
    EXPECT_TRUE(getBoolArray(store, "Owned").empty());
    EXPECT_TRUE(store.hasKey("BoolArray:L:Owned"));
    // An empty array is stored as its length key alone, so it differs in the store from an array
    // that was never written.
    EXPECT_EQ(store.size(), 1u);
}

TEST(StoredBoolArray, ArraysWithDifferentNamesAreApart) {
    PreferenceStore store;
    setBoolArray(store, "Owned", {true});
    // The names differ only in case, so this fails if keys are compared without regard to case.
    setBoolArray(store, "owned", {false, false});
    EXPECT_EQ(getBoolArray(store, "Owned"), std::vector<bool>{true});
    EXPECT_EQ(getBoolArray(store, "owned"), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace fw
