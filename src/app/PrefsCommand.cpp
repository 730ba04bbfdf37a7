/*
 * Adds the prefs command with its subcommands dump, set and delete, which work directly on the
 * store file. addPrefsCommands only registers them; CLI11 fills the shared PrefsArgs while parsing
 * and then calls the chosen one's callback. That runs runDump, runSet or runDelete, whose result
 * goes to the caller's exit code. Results go to out and messages to err.
 */
#include "PrefsCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "prefs/PreferenceStore.h"

namespace fw {
namespace {

// Exit codes: kStoreFailed means that the store could not be opened or written, kInvalid that the
// arguments were refused before the store was touched.
constexpr int kDone = 0;
constexpr int kStoreFailed = 1;
constexpr int kInvalid = 2;

// What the subcommands' options are read into; shared by their callbacks.
struct PrefsArgs {
    // Called when a subcommand runs, not when it is registered, so the path can depend on options
    // parsed by then.
    std::function<std::filesystem::path()> storeFile;
    int* exitCode = nullptr;
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;

    bool json = false;
    std::string key;
    std::string value;
    std::string text;
    // Kept for their count(), which tells an option given as empty text from one not given.
    CLI::Option* valueOption = nullptr;
    CLI::Option* textOption = nullptr;
};

// The replace handler substitutes invalid UTF-8 where the default one would throw, so a bad key
// can still be shown in a message.
std::string jsonQuoted(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The default dump is strict and throws on invalid UTF-8; its output is not needed.
bool validUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Why a key cannot be used, or "" when it can.
std::string keyProblem(std::string_view key) {
    if (key.empty()) return "the key is empty";
    if (!validUtf8(key)) return "the key " + jsonQuoted(key) + " is not valid UTF-8";
    // The bytes are taken as unsigned: as negative chars, those from 0x80 up would count as below
    // 0x20, and every non-ASCII key would be refused.
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f)
            return "the key " + jsonQuoted(key) + " contains a control character";
    return {};
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12abc" stops at the a, and "3000000000" is out of range.
    // A leading plus sign is refused too.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Returns the status it is given, so a caller can report and leave in one statement.
int fail(const PrefsArgs& a, int status, const std::string& command, const std::string& message) {
    *a.err << "fieldwork prefs " << command << ": " << message << "\n";
    return status;
}

// Opens the store for the command, creating its folder when asked; none when it cannot be
// opened for writing (the store has logged why).
std::unique_ptr<PreferenceStore> openStore(const std::filesystem::path& file, bool createFolder) {
    if (createFolder && file.has_parent_path()) {
        // The error code keeps create_directories from throwing. It is not read, since
        // isPersistent below decides whether the store can be used.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    auto store =
        std::make_unique<PreferenceStore>(file, PreferenceStoreOptions{.busyTimeoutMs = 2000});
    if (!store->isPersistent()) return nullptr;
    return store;
}

void printText(std::ostream& out, const std::vector<PrefEntry>& entries) {
    for (const auto& e : entries) {
        // Keys and texts are quoted, which escapes line breaks, so each entry stays on one line.
        out << jsonQuoted(e.key) << ' ' << prefTypeName(e.type()) << ' ';
        if (e.type() == PrefType::Int)
            out << std::get<std::int32_t>(e.value) << '\n';
        else
            out << jsonQuoted(std::get<std::string>(e.value)) << '\n';
    }
}

void printJson(std::ostream& out, const std::vector<PrefEntry>& entries) {
    // Starts as an object, so that no entries print as {} and not as null.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& e : entries) {
        nlohmann::json value;
        if (e.type() == PrefType::Int)
            value = std::get<std::int32_t>(e.value);
        else
            value = std::get<std::string>(e.value);
        doc[e.key] = {{"type", prefTypeName(e.type())}, {"value", value}};
    }
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int runDump(const PrefsArgs& a) {
    const std::filesystem::path file = a.storeFile();
    std::vector<PrefEntry> entries;
    std::error_code ec;
    // A missing file counts as an empty store: dump prints no entries and does not create the
    // file.
    if (std::filesystem::exists(file, ec)) {
        auto store = openStore(file, false);
        if (!store) return fail(a, kStoreFailed, "dump", "cannot open the store " + file.string());
        entries = store->entries();
    }
    if (a.json)
        printJson(*a.out, entries);
    else
        printText(*a.out, entries);
    return kDone;
}

int runSet(const PrefsArgs& a) {
    // All checks come before openStore, which may create the folder, so that a refused command
    // leaves the disk as it was.
    if (std::string problem = keyProblem(a.key); !problem.empty())
        return fail(a, kInvalid, "set", problem + "; nothing changed");
    const bool hasValue = a.valueOption->count() > 0, hasText = a.textOption->count() > 0;
    // Equal means both were given or neither.
    if (hasValue == hasText)
        return fail(a, kInvalid, "set",
                    "give either an integer VALUE or --string TEXT, not both or neither; nothing "
                    "changed");
    std::optional<std::int32_t> number;
    // The assignment inside the condition keeps the parsed number. Whether number is set later
    // chooses between setInt and setString.
    if (hasValue && !(number = parseInt32(a.value)))
        return fail(a, kInvalid, "set",
                    jsonQuoted(a.value) +
                        " is not a 32-bit integer (-2147483648 to 2147483647); for text use "
                        "--string; nothing changed");
    if (hasText && !validUtf8(a.text))
        return fail(a, kInvalid, "set", "the text is not valid UTF-8; nothing changed");

    const std::filesystem::path file = a.storeFile();
    auto store = openStore(file, true);
    if (!store) return fail(a, kStoreFailed, "set", "cannot open the store " + file.string());
    if (number)
        store->setInt(a.key, *number);
    else
        store->setString(a.key, a.text);
    // Saved explicitly, so that a failed write shows in the exit code.
    if (!store->save())
        return fail(a, kStoreFailed, "set", "cannot write the store " + file.string());
    return kDone;
}

int runDelete(const PrefsArgs& a) {
    if (std::string problem = keyProblem(a.key); !problem.empty())
        return fail(a, kInvalid, "delete", problem + "; nothing changed");
    const std::filesystem::path file = a.storeFile();
    std::error_code ec;
    std::unique_ptr<PreferenceStore> store;
    if (std::filesystem::exists(file, ec)) {
        store = openStore(file, false);
        if (!store)
            return fail(a, kStoreFailed, "delete", "cannot open the store " + file.string());
    }
    // No store here means there was no file, which is treated like a missing key. Both end with
    // kDone, so deleting a key twice is no error.
    if (!store || !store->deleteKey(a.key)) {
        *a.err << "fieldwork prefs delete: no key " << jsonQuoted(a.key) << "; nothing to delete\n";
        return kDone;
    }
    if (!store->save())
        return fail(a, kStoreFailed, "delete", "cannot write the store " + file.string());
    return kDone;
}

}  // namespace

CLI::App* addPrefsCommands(CLI::App& app, std::function<std::filesystem::path()> storeFile,
                           int& exitCode, std::ostream& out, std::ostream& err) {
    // The callbacks run after this function has returned, so each holds a share of args. The
    // caller's exitCode, out and err are held by address and must last until parsing is over.
    auto args = std::make_shared<PrefsArgs>();
    args->storeFile = std::move(storeFile);
    args->exitCode = &exitCode;
    args->out = &out;
    args->err = &err;

    CLI::App* prefs = app.add_subcommand("prefs", "Read or change the saved progress");
    // Exactly one subcommand must be given, so set and delete can share args->key.
    prefs->require_subcommand(1);
    prefs->fallthrough();  // `prefs dump --data-dir DIR` reaches the program's option

    CLI::App* dump = prefs->add_subcommand("dump", "Print every key, its type and value, sorted");
    dump->add_flag("--json", args->json, "Print one JSON object");
    dump->fallthrough();
    dump->callback([args] { *args->exitCode = runDump(*args); });

    CLI::App* set =
        prefs->add_subcommand("set", "Store an integer VALUE, or --string TEXT, under KEY");
    set->add_option("KEY", args->key, "The key (case-sensitive)")->required();
    args->valueOption = set->add_option("VALUE", args->value, "A 32-bit signed integer");
    args->textOption = set->add_option("--string", args->text, "Store this text instead");
    set->fallthrough();
    set->callback([args] { *args->exitCode = runSet(*args); });

    CLI::App* remove = prefs->add_subcommand("delete", "Delete KEY");
    remove->add_option("KEY", args->key, "The key (case-sensitive)")->required();
    remove->fallthrough();
    remove->callback([args] { *args->exitCode = runDelete(*args); });
    return prefs;
}

}  // namespace fw
