/*
 * Turns input events into single lines of text and back, using one table that pairs each kind with
 * a two-letter code and the shape of its arguments. Writing looks up the kind and prints the
 * fields its shape calls for. Parsing looks up the code and switches over the same shapes, so both
 * switches must keep the same field order. An unknown code or arguments that do not fit give no
 * event and a message.
 */
#include "input/InputEvent.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace fw {
namespace {

using Kind = InputEvent::Kind;

// What follows each kind's short name: a name (the rest of the line), or numbers.
enum class Args { Name, Id, At, IdAt, IdValue, Value, None };

struct KindInfo {
    Kind kind;
    std::string_view code;
    Args args;
};

// A new kind needs a row here and a larger array size. Without a row, infoOf falls back to the
// last one and the event would be written as "qu". Codes must differ, since parse looks kinds up
// by them.
constexpr std::array<KindInfo, 15> kKinds{{
    {Kind::KeyDown, "kd", Args::Name},
    {Kind::KeyUp, "ku", Args::Name},
    {Kind::PedalHold, "ph", Args::Name},
    {Kind::PedalRelease, "pr", Args::Name},
    {Kind::MouseDown, "md", Args::Id},
    {Kind::MouseUp, "mu", Args::Id},
    {Kind::MouseMove, "mm", Args::At},
    {Kind::TouchDown, "td", Args::IdAt},
    {Kind::TouchMove, "tm", Args::IdAt},
    {Kind::TouchUp, "tu", Args::IdAt},
    {Kind::PadAxis, "pa", Args::IdValue},
    {Kind::PadCount, "pc", Args::Id},
    {Kind::Tilt, "ti", Args::Value},
    {Kind::ViewSize, "vs", Args::At},
    {Kind::Quit, "qu", Args::None},
}};

const KindInfo& infoOf(Kind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds.back();
}

// Enough digits that the text gives back the same float.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Runs of spaces count as one separator, so no empty words come out. The words are views into the
// text and live no longer than it does.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

bool readFloat(std::string_view word, float& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // which the last test refuses.
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool readInt(std::string_view word, std::int64_t& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

}  // namespace

std::string InputEvent::text() const {
    const KindInfo& info = infoOf(kind);
    std::string out(info.code);
    switch (info.args) {
        case Args::Name:
            return out + " " + name;
        case Args::Id:
            return out + " " + std::to_string(id);
        case Args::At:
            return out + " " + number(at.x) + " " + number(at.y);
        case Args::IdAt:
            // A touch with id 3 at 0.5, 12 is written as "td 3 0.5 12" when its kind is TouchDown.
            return out + " " + std::to_string(id) + " " + number(at.x) + " " + number(at.y);
        case Args::IdValue:
            return out + " " + std::to_string(id) + " " + number(at.x);
        case Args::Value:
            return out + " " + (hasValue ? number(at.x) : std::string("none"));
        case Args::None:
            return out;
    }
    return out;
}

std::optional<InputEvent> InputEvent::parse(std::string_view text, std::string& error) {
    const std::string_view code = text.substr(0, text.find(' '));
    const KindInfo* info = nullptr;
    for (const KindInfo& k : kKinds)
        if (k.code == code) info = &k;
    if (!info) {
        error = "unknown input event '" + std::string(code.substr(0, 20)) + "'";
        return std::nullopt;
    }
    InputEvent e;
    e.kind = info->kind;
    // Skips the single space after the code; a text that is only a code has no rest.
    const std::string_view rest = code.size() < text.size() ? text.substr(code.size() + 1) : "";
    const std::vector<std::string_view> w = words(rest);
    bool ok = false;
    switch (info->args) {
        case Args::Name:
            // Taken from the rest and not from the words, so a name with spaces such as "Left
            // Shift" stays whole.
            e.name = std::string(rest);
            ok = !e.name.empty();
            break;
        case Args::Id:
            ok = w.size() == 1 && readInt(w[0], e.id);
            break;
        case Args::At:
            ok = w.size() == 2 && readFloat(w[0], e.at.x) && readFloat(w[1], e.at.y);
            break;
        case Args::IdAt:
            ok = w.size() == 3 && readInt(w[0], e.id) && readFloat(w[1], e.at.x) &&
                 readFloat(w[2], e.at.y);
            break;
        case Args::IdValue:
            ok = w.size() == 2 && readInt(w[0], e.id) && readFloat(w[1], e.at.x);
            break;
        case Args::Value:
            // "ti none" is a valid event without a value, and at.x is then not read.
            e.hasValue = !(w.size() == 1 && w[0] == "none");
            ok = w.size() == 1 && (!e.hasValue || readFloat(w[0], e.at.x));
            break;
        case Args::None:
            ok = w.empty();
            break;
    }
    // The event may be half filled at this point, so it is dropped, and the message quotes at most
    // 40 characters of the arguments.
    if (!ok) {
        error = "'" + std::string(code) + "' with wrong arguments '" +
                std::string(rest.substr(0, 40)) + "'";
        return std::nullopt;
    }
    return e;
}

}  // namespace fw
