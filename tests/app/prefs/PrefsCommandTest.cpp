// `fieldwork prefs dump | set | delete`, through addPrefsCommands() on an app with the
// program's --data-dir option.

#include "PrefsCommand.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/prefs/PrefsTestSupport.h"
#include "prefs/PreferenceStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Each test runs the prefs subcommands in process and reads the outcome from a Result. The
// fixture's run() builds a new app and new streams on each call, so what one command sets can
// reach the next only through the store file in the scratch folder. Where the command's own output
// would not be proof enough, a test opens that file with PreferenceStore or compares its raw
// bytes. A bad key or value comes back as an exit code with a line in err, while a mistake such as
// a missing key or an unknown option leaves run() as a thrown CLI::ParseError.
struct Result {
    // Starts at a value no test expects, so a command that never sets its exit code cannot pass
    // for a success.
    int exitCode = -1;
    std::string out;
    std::string err;
    bool ranPrefs = false;
};

class PrefsCommand : public ::testing::Test {
  protected:
    // The fixture does not create this folder, so a test can tell whether a command did.
    fs::path data() const { return dir_ / "data"; }
    fs::path file() const { return data() / kPreferenceFileName; }

    // Runs `fieldwork --data-dir <data> ARGS...` through a fresh app.
    Result run(std::vector<std::string> args, bool withDataDir = true) {
        CLI::App app{"fieldwork"};
        std::string dataDir;
        app.add_option("--data-dir", dataDir);
        Result r;
        std::ostringstream out, err;
        // The path is handed over as a function because dataDir is still empty here: app.parse()
        // below fills it in, and the lambda reads it by reference afterwards.
        CLI::App* prefs = addPrefsCommands(
            app, [&] { return fs::path(dataDir) / kPreferenceFileName; }, r.exitCode, out, err);
        if (withDataDir) args.insert(args.begin(), {"--data-dir", data().string()});
        // The first entry is the program's name, which the parser does not treat as an argument.
        // The others point into the strings of args, so args must stay unchanged until parse() has
        // returned.
        std::vector<const char*> argv = {"fieldwork"};
        for (const auto& a : args) argv.push_back(a.c_str());
        // A ParseError passes through to the caller, and no Result is returned then.
        app.parse(static_cast<int>(argv.size()), argv.data());
        r.out = out.str();
        r.err = err.str();
        r.ranPrefs = prefs->parsed();
        return r;
    }

    // What the store holds, read directly.
    std::vector<PrefEntry> stored() {
        // Without this check, opening a store here could itself create the file whose absence is
        // being tested.
        if (!fs::exists(file())) return {};
        return PreferenceStore(file()).entries();
    }

    test::ScratchDir dir_;
    test::LogCapture log_;
};

TEST_F(PrefsCommand, DumpOfAStoreThatDoesNotExistIsEmptyAndCreatesNothing) {
    Result r = run({"prefs", "dump"});
    EXPECT_TRUE(r.ranPrefs);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    // Looks for the folder, not just the file, so a dump that made only an empty folder fails too.
    EXPECT_FALSE(fs::exists(data()));
    r = run({"prefs", "dump", "--json"});
    EXPECT_EQ(r.out, "{}\n");
}

// The order is by byte value, so capitals come before small letters and "Coins" and "coins" stand
// apart as two keys. The quotes and the newline inside a value are escaped, which keeps each entry
// on one line.
TEST_F(PrefsCommand, SetThenDumpListsEveryKeySorted) {
    EXPECT_EQ(run({"prefs", "set", "Coins", "1500"}).exitCode, 0);
    EXPECT_EQ(run({"prefs", "set", "Rate Us", "-3"}).exitCode, 0);
    EXPECT_EQ(
        run({"prefs", "set", "GAME_LAST_OPENED", "--string", "12/23/2024 3:04:05 PM"}).exitCode, 0);
    EXPECT_EQ(run({"prefs", "set", "Quote", "--string", "say \"hi\"\n"}).exitCode, 0);
    EXPECT_EQ(run({"prefs", "set", "coins", "7"}).exitCode, 0);
    Result r = run({"prefs", "dump"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "\"Coins\" int 1500\n"
              "\"GAME_LAST_OPENED\" string \"12/23/2024 3:04:05 PM\"\n"
              "\"Quote\" string \"say \\\"hi\\\"\\n\"\n"
              "\"Rate Us\" int -3\n"
              "\"coins\" int 7\n");
    EXPECT_EQ(r.err, "");
}

// Compares parsed documents, so the order of members and the spacing are free to change.
TEST_F(PrefsCommand, DumpJsonHoldsTypesAndValues) {
    run({"prefs", "set", "Coins", "1500"});
    run({"prefs", "set", "Name", "--string", "Ünïcødé"});
    Result r = run({"prefs", "dump", "--json"});
    ASSERT_EQ(r.exitCode, 0);
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"Coins": {"type": "int", "value": 1500},
                                             "Name": {"type": "string", "value": "Ünïcødé"}})"));
}

// Every round writes the same key with a different number, so a set without effect would show the
// previous value, or 42 if there is none. "007" is read as decimal 7.
TEST_F(PrefsCommand, SetTakesTheWholeRangeOf32BitIntegers) {
    for (const char* value : {"0", "-5", "2147483647", "-2147483648", "007"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(run({"prefs", "set", "n", value}).exitCode, 0);
        EXPECT_EQ(PreferenceStore(file()).getInt("n", 42), std::stoi(value));
    }
}

// The type changes in both directions, and an empty string is kept as a value; it does not remove
// the key.
TEST_F(PrefsCommand, SetReplacesTheTypeOfAKey) {
    run({"prefs", "set", "k", "--string", "text"});
    run({"prefs", "set", "k", "5"});
    EXPECT_EQ(run({"prefs", "dump"}).out, "\"k\" int 5\n");
    run({"prefs", "set", "k", "--string", ""});
    EXPECT_EQ(run({"prefs", "dump"}).out, "\"k\" string \"\"\n");
}

TEST_F(PrefsCommand, InvalidInputIsOneLineExitTwoAndChangesNothing) {
    run({"prefs", "set", "Coins", "1500"});
    const std::string before = test::readFile(file());
    // Two numbers lie one past each end of the 32-bit range, and the twenty-digit one overflows 64
    // bits as well. "\xff\xfe" can never occur in UTF-8, and "\xc3\x28" is a lead byte without its
    // continuation byte.
    const std::vector<std::vector<std::string>> cases = {
        {"prefs", "set", "Coins", "12x"},
        {"prefs", "set", "Coins", "1.5"},
        {"prefs", "set", "Coins", "2147483648"},
        {"prefs", "set", "Coins", "-2147483649"},
        {"prefs", "set", "Coins", "99999999999999999999"},
        {"prefs", "set", "Coins", " 5"},
        {"prefs", "set", "Coins", "0x10"},
        {"prefs", "set", "Coins", "+5"},
        {"prefs", "set", "Coins", ""},
        {"prefs", "set", "", "5"},
        {"prefs", "set", "", "--string", "x"},
        {"prefs", "set", "Coins"},
        {"prefs", "set", "Coins", "5", "--string", "x"},
        {"prefs", "set", "Bad\nKey", "5"},
        {"prefs", "set", "Bad\tKey", "5"},
        {"prefs", "set", "\xff\xfe", "5"},
        {"prefs", "set", "Coins", "--string", "\xc3\x28"},
        {"prefs", "delete", ""},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        Result r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Must stop the test here: on an empty string find() gives npos and size() - 1 wraps to
        // the same value, so the one-line check below would pass.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(r.err.rfind("fieldwork prefs ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::readFile(file()), before);
    auto entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(entries[0].value), 1500);
}

TEST_F(PrefsCommand, TheErrorNamesWhatIsWrong) {
    Result r = run({"prefs", "set", "Coins", "12x"});
    EXPECT_EQ(r.err,
              "fieldwork prefs set: \"12x\" is not a 32-bit integer (-2147483648 to 2147483647); "
              "for text use --string; nothing changed\n");
    r = run({"prefs", "set", "", "5"});
    EXPECT_EQ(r.err, "fieldwork prefs set: the key is empty; nothing changed\n");
    EXPECT_FALSE(fs::exists(file())) << "an invalid command does not even create the store";
}

TEST_F(PrefsCommand, DeleteRemovesTheKey) {
    run({"prefs", "set", "a", "1"});
    run({"prefs", "set", "b", "2"});
    Result r = run({"prefs", "delete", "a"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(run({"prefs", "dump"}).out, "\"b\" int 2\n");
}

// The first delete finds no file and must not create one; the second finds a store whose only key
// differs in case.
TEST_F(PrefsCommand, DeletingAnAbsentKeyIsANoteNotAnError) {
    Result r = run({"prefs", "delete", "never"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "fieldwork prefs delete: no key \"never\"; nothing to delete\n");
    EXPECT_FALSE(fs::exists(file()));
    run({"prefs", "set", "A", "1"});
    r = run({"prefs", "delete", "a"});  // keys are case-sensitive
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("no key"), std::string::npos);
    EXPECT_EQ(stored().size(), 1u);
}

// The option belongs to the app, not to the subcommand. CLI11 passes it up to the parent only
// where fallthrough is enabled; otherwise parsing would throw.
TEST_F(PrefsCommand, TheDataDirMayFollowTheSubcommand) {
    Result r = run({"prefs", "set", "k", "1", "--data-dir", data().string()}, false);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run({"prefs", "dump", "--data-dir", data().string()}, false);
    EXPECT_EQ(r.out, "\"k\" int 1\n");
}

TEST_F(PrefsCommand, SetCreatesTheDataFolder) {
    ASSERT_FALSE(fs::exists(data()));
    EXPECT_EQ(run({"prefs", "set", "k", "1"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(file()));
}

// The data folder's path is taken by a regular file, so no store can be made below it. This is
// exit code 1, apart from the 2 of invalid input.
TEST_F(PrefsCommand, AStoreThatCannotBeOpenedIsExitOne) {
    test::writeFile(data(), "a regular file where the data folder should be");
    Result r = run({"prefs", "set", "k", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot open the store"), std::string::npos) << r.err;
}

// Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang this
// test. The last check shows that the FIFO was neither moved nor replaced.
TEST_F(PrefsCommand, DumpOfAFifoInPlaceOfTheStoreIsExitOneNotAWait) {
    fs::create_directories(data());
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    Result r = run({"prefs", "dump"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot open the store"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_fifo(file()));
}

// These throw, unlike a set with a key but no value, which the command itself answers with exit
// code 2.
TEST_F(PrefsCommand, CommandLineMistakesAreParseErrorsOfTheProgram) {
    EXPECT_THROW(run({"prefs"}), CLI::ParseError);
    EXPECT_THROW(run({"prefs", "set"}), CLI::ParseError);
    EXPECT_THROW(run({"prefs", "delete"}), CLI::ParseError);
    EXPECT_THROW(run({"prefs", "dump", "--jsn"}), CLI::ParseError);
    EXPECT_THROW(run({"prefs", "frobnicate"}), CLI::ParseError);
}

TEST_F(PrefsCommand, WithoutPrefsNothingRuns) {
    CLI::App app{"fieldwork"};
    // An arbitrary start value: it must still be there after a parse that names no subcommand.
    int exitCode = -7;
    CLI::App* prefs = addPrefsCommands(
        app, [] { return fs::path("/nonexistent/prefs.sqlite"); }, exitCode);
    const char* argv[] = {"fieldwork"};
    app.parse(1, argv);
    EXPECT_FALSE(prefs->parsed());
    EXPECT_EQ(exitCode, -7);
}

}  // namespace
}  // namespace fw
