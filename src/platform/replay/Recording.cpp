/*
 * Turns the text of a recording into a Recording, and escapes and unescapes header text. load
 * checks the size, reads the file and hands it to parse, which walks the text line by line: first
 * the header up to 'begin', then readLine for the lines after it. Up to 'begin' a bad line refuses
 * the whole text through error and nullopt; after it, the reason goes into broken_ and the entries
 * read so far stand.
 */
#include "replay/Recording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fw {
namespace {

// Bigger than any recording of a day's play; a file past it is not one.
constexpr std::uintmax_t kMaxFileBytes = 256ull << 20;

// Takes the word as a whole or refuses it: '12x', ' 12' and an empty word fail. from_chars ignores
// the locale, so a decimal point reads the same anywhere. base counts for integers alone.
template <class T>
bool readNumber(std::string_view word, T& out, int base = 10) {
    const auto [end, error] = [&] {
        if constexpr (std::is_floating_point_v<T>)
            return std::from_chars(word.data(), word.data() + word.size(), out);
        else
            return std::from_chars(word.data(), word.data() + word.size(), out, base);
    }();
    return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

// The first word and the rest after one space.
std::pair<std::string_view, std::string_view> split(std::string_view line) {
    // Cuts at the first space alone, so the rest keeps its own: 'mark press A B' gives 'mark' and
    // 'press A B'. Without a space the rest is empty.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

// A key's spaces are escaped because split ends the key at the first one; a value runs to the
// line's end and keeps them. 'a b' becomes 'a\sb' as a key.
std::string Recording::escape(std::string_view text, bool key) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && key)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

std::string Recording::unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        // An unlisted letter yields itself, which is also how a doubled backslash turns back into
        // one.
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
    }
    return out;
}

std::optional<Recording> Recording::load(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read the recording " + path + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = path + " is too big to be a recording (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail state of text, not of in, so it goes on to parse, which has its
    // own message for it.
    if (!in) {
        error = "cannot read the recording " + path;
        return std::nullopt;
    }
    std::optional<Recording> r = parse(text.str(), error);
    if (!r) error = path + ": " + error;
    return r;
}

std::optional<Recording> Recording::parse(std::string_view text, std::string& error) {
    Recording r;
    size_t at = 0;
    int lineNumber = 0;
    bool inHeader = true;
    long long frame = 0;
    while (at < text.size()) {
        const size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) {
            // A last line without its newline was being written when the run stopped.
            if (!inHeader) r.broken_ = "line " + std::to_string(lineNumber + 1) + ": cut short";
            break;
        }
        const std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (lineNumber == 1) {
            const auto [magic, version] = split(line);
            int v = 0;
            if (magic != kMagic || !readNumber(version, v)) {
                error = "not a recording (its first line is not '" + std::string(kMagic) + " " +
                        std::to_string(kVersion) + "')";
                return std::nullopt;
            }
            if (v != kVersion) {
                error = "a recording of version " + std::to_string(v) + "; this game plays " +
                        std::to_string(kVersion);
                return std::nullopt;
            }
            continue;
        }
        if (inHeader) {
            if (line == "begin") {
                inHeader = false;
                // The step may be missing: firstStep_ then keeps its 1/60.
                if (const auto step = r.header("step")) {
                    float s = 0;
                    // Put as a negated range so that NaN, which from_chars accepts, is refused
                    // too.
                    if (!readNumber(*step, s) || !(s > 0 && s <= 1)) {
                        error = "the header's step '" + step->substr(0, 20) +
                                "' is not a frame step in seconds above 0 and up to 1";
                        return std::nullopt;
                    }
                    r.firstStep_ = s;
                }
                if (!r.header("scene")) {
                    error = "the header names no scene";
                    return std::nullopt;
                }
                continue;
            }
            const auto [key, value] = split(line);
            if (key.empty()) {
                error = where + "expected a header line 'KEY VALUE' or 'begin'";
                return std::nullopt;
            }
            r.header_.emplace_back(unescape(key), unescape(value));
            continue;
        }
        if (r.end_) {
            r.broken_ = where + "more after the end";
            break;
        }
        std::string why;
        if (!r.readLine(line, frame, why)) {
            r.broken_ = where + why;
            break;
        }
    }
    if (inHeader) {
        error = lineNumber == 0 ? "an empty recording" : "the recording stops in its header";
        return std::nullopt;
    }
    return r;
}

// frame is parse's running position, and each line but the end counts from it: deltas 0, 61, 0, 3,
// 60 land on frames 0, 61, 61, 64, 124. It moves on once a line has been accepted, so a bad line
// leaves it and entries_ as they were.
bool Recording::readLine(std::string_view line, long long& frame, std::string& error) {
    const auto [first, rest] = split(line);
    if (first == "end") {
        const auto [frames, hash] = split(rest);
        End e;
        // The count here is absolute, unlike the other lines' deltas: after a last line at frame
        // 124, a count of 123 is refused and 124 passes.
        if (!readNumber(frames, e.frames) || e.frames < lastFrame_ || e.frames > kMaxFrames ||
            hash.size() != 16 || !readNumber(hash, e.hash, 16)) {
            error =
                "expected 'end FRAMES HASH' (the frames run, from the last line's on, and 16 "
                "hex digits)";
            return false;
        }
        end_ = e;
        return true;
    }
    long long delta = 0;
    // Compared by subtraction, since frame + delta could overflow with a huge delta; frame stays
    // within kMaxFrames, so the difference is not negative.
    if (!readNumber(first, delta) || delta < 0 || delta > kMaxFrames - frame) {
        error = "expected the frames since the line before (0 to " +
                std::to_string(kMaxFrames - frame) + "), got '" + std::string(first.substr(0, 20)) +
                "'";
        return false;
    }
    Entry e;
    e.frame = frame + delta;
    const auto [what, args] = split(rest);
    // A '.' adds no entry; it just carries frame and lastFrame_ forward.
    if (what == ".") {
        if (!args.empty()) {
            error = "expected nothing after '.'";
            return false;
        }
    } else if (what == "dt") {
        e.kind = Entry::Kind::Step;
        if (!readNumber(args, e.step) || !(e.step > 0 && e.step <= 1)) {
            error = "expected a frame step in seconds above 0 and up to 1 after 'dt'";
            return false;
        }
        entries_.push_back(std::move(e));
    } else if (what == "mark") {
        e.kind = Entry::Kind::Mark;
        const auto [name, value] = split(args);
        if (name.empty()) {
            error = "expected 'mark NAME VALUE'";
            return false;
        }
        e.name = name;
        e.value = unescape(value);
        entries_.push_back(std::move(e));
    } else {
        std::optional<InputEvent> input = InputEvent::parse(rest, error);
        if (!input) return false;
        e.input = std::move(*input);
        entries_.push_back(std::move(e));
    }
    frame += delta;
    lastFrame_ = frame;
    return true;
}

std::optional<std::string> Recording::header(std::string_view key) const {
    // Searched from the back so that the last line given for a key wins.
    for (auto it = header_.rbegin(); it != header_.rend(); ++it)
        if (it->first == key) return it->second;
    return std::nullopt;
}

}  // namespace fw
