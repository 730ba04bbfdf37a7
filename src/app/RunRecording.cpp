/*
 * Turns the conditions of a run into the headers of a recording, and reads them back for a replay.
 * startRunRecording writes the facts, the bindings and each store entry as text, then the input
 * state held before the first frame. recordedFacts and restoreRecordedStore are the reading side,
 * so the header names, the key prefixes and the forms of the values must stay the same on both
 * sides. Recordings are numbered files in one folder, which nextReplayFile keeps to a fixed count.
 */
#include "RunRecording.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "NumberOption.h"
#include "input/InputBindings.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"
#include "replay/FolderHash.h"
#include "scene/World.h"

namespace fw {
namespace {

// These must stay views of whole literals: nextReplayFile passes kPrefix and kExtension to
// snprintf by data(), which needs the ending zero.
constexpr std::string_view kPrefix = "replay_";
constexpr std::string_view kExtension = ".fwr";
constexpr std::string_view kIntKey = "int:";
constexpr std::string_view kTextKey = "text:";

// The number in "replay_0042.fwr", or -1 for any other name.
long long replayNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(kPrefix) || file.extension() != kExtension) return -1;
    // The prefix has no dot, so it cannot overlap the extension and the length cannot go below
    // zero. "replay_.fwr" leaves no digits, which from_chars refuses.
    const std::string digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    long long n = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole text has to be used up, so "replay_12a.fwr" is not taken for number 12.
    return error == std::errc() && end == digits.data() + digits.size() ? n : -1;
}

// The next file's path; the oldest files removed so that, with it, kKeptReplays remain.
std::filesystem::path nextReplayFile(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::pair<long long, std::filesystem::path>> files;
    // With ec given, a folder that cannot be opened yields no entries, and the numbering starts at
    // 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const long long n = replayNumber(entry.path());
        if (n >= 0) files.emplace_back(n, entry.path());
    }
    // Sorted by number and not by name, so 10000 comes after 9999 and the front is the oldest.
    std::sort(files.begin(), files.end());
    while (files.size() >= static_cast<size_t>(kKeptReplays)) {
        std::filesystem::remove(files.front().second, ec);
        // Taken off the list even when the removal failed, so the loop ends.
        files.erase(files.begin());
    }
    // One past the highest number left, so gaps lower down are not filled. Numbers are padded to
    // four digits, as in replay_0001.fwr, and longer ones keep all their digits.
    const long long next = files.empty() ? 1 : files.back().first + 1;
    char name[48];
    std::snprintf(name, sizeof name, "%s%04lld%s", kPrefix.data(), next, kExtension.data());
    return folder / name;
}

// The replay gives this text to applyAdFill, so the two must agree on its form. The seed goes with
// Mix alone: seed 7 gives "mix:7".
std::string adFillText(const AdSandbox& ads) {
    switch (ads.fill) {
        case AdFill::Never:
            return "never";
        case AdFill::Always:
            return "always";
        case AdFill::Mix:
            return "mix:" + std::to_string(ads.seed);
    }
    return "never";
}

}  // namespace

std::string assetsHash(const std::filesystem::path& assetDir) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hashFolder(assetDir));
    return text;
}

// Call it once the store, the bindings and the input state are set up and before the first frame,
// since it records them as they stand. Null means that the folder or the file could not be made,
// and the caller has to do without a recording.
std::unique_ptr<ReplayWriter> startRunRecording(const World& world, const RunFacts& facts,
                                                const std::filesystem::path& dataDir,
                                                const std::filesystem::path& assetDir,
                                                const PreferenceStore& store,
                                                const InputState& input) {
    const std::filesystem::path folder = dataDir / "replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log("no recording of this run: cannot make ", folder.string(), ": ", ec.message());
        return nullptr;
    }
    ReplayWriter::Header header{{"assets", assetsHash(assetDir)},
                                {"platform", std::string(platformName(facts.platform))},
                                {"culture", facts.culture},
                                {"ads", adFillText(facts.ads)},
                                {"ui", facts.ui ? "1" : "0"}};
    if (facts.autoplay) header.emplace_back("autoplay", std::to_string(*facts.autoplay));
    if (facts.campaign) header.emplace_back("campaign", "1");
    if (const InputBindings* bindings = world.service<InputBindings>())
        header.emplace_back("bindings", bindings->text());
    // The prefix carries the type, which the text of the value would not show: the int 1500 under
    // Coins becomes "int:Coins" with "1500", while a string "1500" goes under "text:Coins".
    for (const PrefEntry& e : store.entries()) {
        if (const auto* i = std::get_if<std::int32_t>(&e.value))
            header.emplace_back(std::string(kIntKey) + e.key, std::to_string(*i));
        else
            header.emplace_back(std::string(kTextKey) + e.key, std::get<std::string>(e.value));
    }
    auto writer = std::make_unique<ReplayWriter>(world, nextReplayFile(folder), std::move(header));
    if (!writer->isOpen()) return nullptr;
    // What the input state holds before the first frame is part of the run's input.
    using Kind = InputEvent::Kind;
    // An empty view, no pads and no tilt are left out.
    if (input.viewSize() != glm::ivec2(0))
        writer->inputEvent({.kind = Kind::ViewSize, .at = glm::vec2(input.viewSize())});
    if (input.padCount() > 0) writer->inputEvent({.kind = Kind::PadCount, .id = input.padCount()});
    if (input.tilt()) writer->inputEvent({.kind = Kind::Tilt, .at = {*input.tilt(), 0.0f}});
    return writer;
}

// A missing header leaves its default without a word; one that cannot be read is also added to
// problems. Quoted values are cut to 20 characters to keep the log line short.
RunFacts recordedFacts(const Recording& r, std::string& problems) {
    RunFacts facts;
    const auto note = [&](const std::string& what) {
        problems += (problems.empty() ? "" : "; ") + what;
    };
    if (const auto platform = r.header("platform")) {
        if (const auto p = parsePlatform(*platform))
            facts.platform = *p;
        else
            note("an unknown platform '" + platform->substr(0, 20) + "'");
    }
    facts.culture = r.header("culture").value_or("");
    if (const auto ads = r.header("ads"); ads && !applyAdFill(*ads, facts.ads))
        note("an unknown ad fill '" + ads->substr(0, 20) + "'");
    facts.ui = r.header("ui").value_or("0") == "1";
    facts.campaign = r.header("campaign").value_or("0") == "1";
    if (const auto limit = r.header("autoplay")) {
        const std::optional<double> seconds = parseFiniteNumber(*limit);
        // A wrong limit such as "-3" becomes 0 and not an empty value, because
        // ReplaySession::start adds the bot whenever a value is present.
        facts.autoplay = seconds && *seconds >= 0 ? *seconds : 0;
        if (!seconds || *seconds < 0)
            note("a wrong autoplay time limit '" + limit->substr(0, 20) + "'");
    }
    return facts;
}

void restoreRecordedStore(const Recording& r, PreferenceStore& store) {
    // Headers with neither prefix are facts of the run and stay out of the store.
    for (const auto& [key, value] : r.headers()) {
        if (key.starts_with(kTextKey)) store.setString(key.substr(kTextKey.size()), value);
        if (!key.starts_with(kIntKey)) continue;
        std::int32_t v = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
        // A number with trailing text or beyond 32 bits is passed over, and its key is not set.
        if (error == std::errc() && end == value.data() + value.size())
            store.setInt(key.substr(kIntKey.size()), v);
    }
}

}  // namespace fw
