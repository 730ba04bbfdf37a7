/*
 * Holds the game's actions with their keys and moves them between JSON text, the player's file and
 * key capture. Actions must be read first, since the player's entries are matched to them by name:
 * known names set an action's keys, other names are set aside as JSON and written back out. Both
 * readers collect their result apart and take it over only when the whole text is good. A change
 * by bind or reset raises the revision and then goes to save; a captured key reaches bind through
 * readInput.
 */
#include "input/InputBindings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "log/Log.h"
#include "scene/World.h"

namespace fw {
namespace {

using Json = nlohmann::json;

// More keys than this on one action, or a key name longer than this, is not a file we wrote.
constexpr std::size_t kMaxKeys = 8;
constexpr std::size_t kMaxKeyName = 40;

bool isBackKey(std::string_view key) {
    return std::find(InputState::kBackKeys.begin(), InputState::kBackKeys.end(), key) !=
           InputState::kBackKeys.end();
}

// A list of key names, or why it is not one.
std::string readKeys(const Json& value, std::vector<std::string>& out) {
    // The returned text completes a message ending in "must be", and an empty text means success.
    // On failure the output may already hold some of the keys, so callers drop it.
    if (!value.is_array()) return "a list of key names";
    if (value.size() > kMaxKeys) return "at most " + std::to_string(kMaxKeys) + " keys";
    out.clear();
    for (const Json& key : value) {
        if (!key.is_string()) return "key names (text)";
        const std::string name = key.get<std::string>();
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and count as control characters.
        const bool printable = std::none_of(
            name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (name.empty() || name.size() > kMaxKeyName || !printable)
            return "key names of 1 to " + std::to_string(kMaxKeyName) + " printable characters";
        // A repeated name is dropped and the first position kept, so W, Up, W becomes W, Up. An
        // empty list is valid and leaves the action without keys.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return {};
}

std::string readFile(const std::filesystem::path& file, bool& found) {
    std::ifstream in(file, std::ios::binary);
    // Tells a file that cannot be opened from an empty one, since both give empty text.
    found = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool InputBindings::readActions(std::string_view text, std::string& error) {
    // The false turns exceptions off: bad JSON comes back as a discarded value, which must be
    // tested before anything else is asked of it.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("actions") ||
        !doc["actions"].is_array()) {
        error = "not an actions file: {\"actions\": [{\"action\": ..., \"keys\": [...]}, ...]}";
        return false;
    }
    // Collected here and moved into actions_ at the end, so an error in a later entry leaves the
    // present actions untouched.
    std::vector<BoundAction> read;
    for (const Json& item : doc["actions"]) {
        BoundAction a;
        const bool named = item.is_object() && item.contains("action") &&
                           item["action"].is_string() && !item["action"].get<std::string>().empty();
        if (!named) {
            error = "action " + std::to_string(read.size() + 1) + ": no \"action\" name";
            return false;
        }
        a.name = item["action"].get<std::string>();
        const auto text = [&](const char* field, std::string fallback) {
            const auto it = item.find(field);
            return it != item.end() && it->is_string() ? it->get<std::string>() : fallback;
        };
        a.label = text("label", a.name);
        a.context = text("context", "");
        // An action without a "keys" field gets an empty list, not an error.
        const std::string bad = readKeys(item.value("keys", Json::array()), a.defaults);
        if (!bad.empty()) {
            error = "action '" + a.name + "': \"keys\" must be " + bad;
            return false;
        }
        if (find(a.name) || std::any_of(read.begin(), read.end(),
                                        [&](const BoundAction& r) { return r.name == a.name; })) {
            // A second entry of one name would make the file ambiguous; the first one holds.
            log("bindings: action '", a.name, "' is named twice; the first one holds");
            continue;
        }
        // A fresh action starts on its defaults; the player's keys are laid over them afterwards
        // by readText.
        a.keys = a.defaults;
        read.push_back(std::move(a));
    }
    actions_ = std::move(read);
    changed();
    return true;
}

bool InputBindings::loadActions(const std::filesystem::path& file, std::string& error) {
    bool found = false;
    const std::string text = readFile(file, found);
    if (!found) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (readActions(text, error)) return true;
    error = file.string() + ": " + error;
    return false;
}

// The pointer leads into actions_, so it does not outlive a readActions call that replaces the
// list.
const BoundAction* InputBindings::find(std::string_view action) const {
    for (const BoundAction& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

BoundAction* InputBindings::findMutable(std::string_view action) {
    // Casting const away is sound because this method is not const, so actions_ itself can be
    // changed; it saves a second copy of the search.
    return const_cast<BoundAction*>(find(action));
}

std::span<const std::string> InputBindings::keysOf(std::string_view action) const {
    const BoundAction* a = find(action);
    // The span views the action's own list, so it must not be kept across bind, reset or a read.
    return a ? std::span<const std::string>(a->keys) : std::span<const std::string>();
}

// Changes no member. It sorts the entries into known actions in out and the rest in unknown, and
// readText applies them once all have passed.
bool InputBindings::readBindings(std::string_view text, std::string& error,
                                 std::vector<std::pair<std::string, std::vector<std::string>>>& out,
                                 std::string& unknown) const {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("bindings") || !doc["bindings"].is_object()) {
        error = "no \"bindings\" object";
        return false;
    }
    Json others = Json::object();
    for (const auto& [action, value] : doc["bindings"].items()) {
        std::vector<std::string> keys;
        // Entries for unknown actions are checked as well, so one malformed list there fails the
        // whole text.
        if (const std::string bad = readKeys(value, keys); !bad.empty()) {
            error = "\"" + action.substr(0, 40) + "\" must be " + bad;
            return false;
        }
        if (find(action))
            out.emplace_back(action, std::move(keys));
        else
            others[action] = value;
    }
    // No unknown entries is stored as the empty string, not as "{}"; text and fileText test for
    // that before they parse it.
    unknown = others.empty() ? "" : others.dump();
    return true;
}

bool InputBindings::readText(std::string_view text, std::string& error) {
    std::vector<std::pair<std::string, std::vector<std::string>>> read;
    std::string unknown;
    if (!readBindings(text, error, read, unknown)) return false;
    // Defaults go in first, so an action the text leaves out does not keep keys from an earlier
    // binding.
    for (BoundAction& a : actions_) a.keys = a.defaults;
    // The result of findMutable needs no null check, because readBindings puts only names that
    // find knows into this list.
    for (auto& [action, keys] : read) findMutable(action)->keys = std::move(keys);
    unknownEntries_ = std::move(unknown);
    changed();
    return true;
}

// Call this after the actions are loaded; with none loaded, every entry of the file would count as
// unknown.
void InputBindings::usePlayerFile(const std::filesystem::path& file) {
    file_ = file;
    fileProblem_.clear();
    fileKept_ = false;
    bool found = false;
    const std::string text = readFile(file, found);
    if (!found) {
        std::error_code ec;
        // Failing to open is not proof that the file is missing. One that exists but cannot be
        // read must not be overwritten with defaults, so it takes the damaged-file path below.
        if (!std::filesystem::exists(file, ec)) {
            log("bindings: ", file.string(), " written with the default controls");
            save();
            return;
        }
        fileProblem_ = "cannot be read";
    }
    std::string error;
    if (fileProblem_.empty() && readText(text, error)) {
        if (!unknownEntries_.empty())
            log("bindings: ", file.string(), " names actions this game does not know (",
                unknownEntries_.substr(0, 200), "); they are kept in the file");
        return;
    }
    if (fileProblem_.empty()) fileProblem_ = error;
    // Makes the next save move the file aside before writing. The failed read changed no keys, so
    // the actions stay as they were.
    fileKept_ = true;
    log("bindings: ", file.string(), " could not be read (", fileProblem_,
        "); the default controls are used in this run and the file is left as it is. A change "
        "on the controls screen keeps it as ",
        file.string(), ".bad and writes a new one.");
}

std::string InputBindings::text() const {
    // Starts from the unknown entries, so text followed by readText gives them back along with the
    // known ones.
    Json bindings = unknownEntries_.empty() ? Json::object() : Json::parse(unknownEntries_);
    for (const BoundAction& a : actions_) bindings[a.name] = a.keys;
    return Json{{"bindings", bindings}}.dump();
}

// An action a line, in the game's order, then those the game does not know.
std::string InputBindings::fileText() const {
    // A list and not a Json object, because the object would sort the actions by name and lose the
    // game's order.
    std::vector<std::pair<std::string, Json>> lines;
    for (const BoundAction& a : actions_) lines.emplace_back(a.name, Json(a.keys));
    const Json unknown = unknownEntries_.empty() ? Json::object() : Json::parse(unknownEntries_);
    for (const auto& [action, keys] : unknown.items()) lines.emplace_back(action, keys);
    std::string out = "{\n  \"bindings\": {\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string keys;
        // dump adds the quotes and escapes, so a key named with a quote or backslash still gives
        // valid JSON. A line reads "gas": ["W", "Up"], with no comma after the last.
        for (const Json& key : lines[i].second) keys += (keys.empty() ? "" : ", ") + key.dump();
        out += "    " + Json(lines[i].first).dump() + ": [" + keys + "]" +
               (i + 1 < lines.size() ? ",\n" : "\n");
    }
    return out + "  }\n}\n";
}

void InputBindings::changed() {
    // Must run whenever keys change, or a screen that compares revisions keeps showing the old
    // ones.
    ++revision_;
}

void InputBindings::save() {
    // Without a player file, changes live in memory only.
    if (file_.empty()) return;
    std::error_code ec;
    if (fileKept_) {
        std::filesystem::path aside = file_;
        aside += ".bad";
        std::filesystem::rename(file_, aside, ec);
        // fileKept_ stays true here, so the damaged file is still untouched and the next change
        // tries the move again.
        if (ec) {
            log("bindings: ", file_.string(), " could not be moved aside (", ec.message(),
                "); the changes stay in this run only");
            return;
        }
        log("bindings: the unreadable ", file_.string(), " is kept as ", aside.string(),
            "; a new one holds the controls");
        fileKept_ = false;
        fileProblem_.clear();
    }
    // Written whole beside the file and then put in its place, so a crash mid-write leaves the
    // old file.
    std::filesystem::path temporary = file_;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << fileText();
        // Flushing brings out write errors, such as a full disk, before the rename could put a
        // cut-off file in place. The block then closes the stream, so the file is renamed while
        // closed.
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        // Logged once per run of failures; a successful save clears the flag, so a later failure
        // is reported again.
        if (!reportedWriteFailure_)
            log("bindings: ", file_.string(),
                " could not be written; the controls are kept "
                "in this run only");
        reportedWriteFailure_ = true;
        return;
    }
    reportedWriteFailure_ = false;
}

void InputBindings::bind(std::string_view action, std::string_view key) {
    BoundAction* a = findMutable(action);
    if (!a || key.empty()) return;
    const bool pad = InputState::isPadKey(key);
    // Drops only the keys of the new key's device. With W, Up, PadRightTrigger, binding Space
    // leaves Space, PadRightTrigger.
    std::erase_if(a->keys, [&](const std::string& k) { return InputState::isPadKey(k) == pad; });
    // Keyboard keys first, then pad buttons, as the defaults list them.
    const auto at = pad ? a->keys.end()
                        : std::find_if(a->keys.begin(), a->keys.end(), [](const std::string& k) {
                              return InputState::isPadKey(k);
                          });
    // The position was looked up after the erase, which would have made an earlier iterator
    // invalid.
    a->keys.insert(at, std::string(key));
    log("bindings: ", a->name, " is now ", key);
    changed();
    save();
}

void InputBindings::reset() {
    // Unknown entries from the player's file are not touched, so save writes them out again.
    for (BoundAction& a : actions_) a.keys = a.defaults;
    log("bindings: every control is back to its default");
    changed();
    save();
}

std::vector<BindingConflict> InputBindings::conflictsOf(std::string_view action) const {
    std::vector<BindingConflict> out;
    const BoundAction* a = find(action);
    if (!a) return out;
    for (const BoundAction& other : actions_) {
        // Identity is tested by address, so an action is not in conflict with itself. A key shared
        // with two other actions gives two entries, one for each.
        if (&other == a || other.context != a->context) continue;
        for (const std::string& key : a->keys)
            if (std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end())
                out.push_back({key, other.name});
    }
    return out;
}

void InputBindings::capture(std::string_view action, InputDevice device) {
    // An unknown action or the pointer is ignored, and a capture already waiting goes on.
    // Otherwise the new request replaces the old one.
    if (!find(action) || device == InputDevice::Pointer) return;
    capturing_ = Capture{std::string(action), device};
}

void InputBindings::readInput(World& world) {
    if (!capturing_) return;
    InputState* input = world.service<InputState>();
    if (!input || !input->anyKeyWentDown()) return;
    const bool pad = capturing_->device == InputDevice::Pad;
    std::string chosen;
    bool cancel = false;
    // Looks at every key of the frame, so a back key cancels even when a fitting key came before
    // it. Of several fitting keys the first is chosen.
    for (const std::string& key : input->keysWentDown()) {
        if (isBackKey(key)) cancel = true;
        if (chosen.empty() && InputState::isPadKey(key) == pad && !isBackKey(key)) chosen = key;
    }
    // Taken before the outcome is looked at, so keys that cancel or belong to the other device do
    // not reach a button either.
    input->takeKeys();
    if (cancel) {
        capturing_.reset();
        return;
    }
    // Only keys of the other device went down, so the capture keeps waiting.
    if (chosen.empty()) return;
    // Copied out first, because reset destroys the string that bind needs.
    const std::string action = capturing_->action;
    capturing_.reset();
    bind(action, chosen);
}

}  // namespace fw
