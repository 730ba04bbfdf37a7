/*
 * Converts JSON values to the types that fields, struct members and array items declare. convert()
 * chooses between a single value, an array and an array of structs; record() calls it again for
 * each member, and scalar() does the work for one value. With build off, references are only
 * looked up and yield null; with build on, they yield the objects ObjectBuilder has noted in the
 * descriptions, which must exist by then. A failure is reported where it is found and comes back
 * as nullopt.
 */
#include "scene/load/ValueConverter.h"

#include <cmath>
#include <string>

#include "scene/TypeInfo.h"
#include "scene/load/JsonNumbers.h"

namespace fw {
namespace {

// The phrases are worded to follow "expected" as well as "expected an array of".
std::string kindText(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return "a boolean";
        case ValueKind::Int:
            return "a 32-bit integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a string";
        case ValueKind::Vec2:
            return "an array of 2 numbers";
        case ValueKind::Vec3:
            return "an array of 3 numbers";
        case ValueKind::Color:
            return "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\")";
        case ValueKind::Object:
            return "an object reference ({\"object\": path} or null)";
        case ValueKind::Component:
            return "a component reference ({\"object\": path, \"component\": type} or null)";
        case ValueKind::Call:
            return "a call binding ({\"target\", \"method\", \"arg\"})";
        case ValueKind::Struct:
            return "an object";
    }
    return "a value";
}

}  // namespace

std::optional<FieldValue> ValueConverter::convert(const ValueInfo& info, const json& v,
                                                  const Where& at, NodeDesc* base, bool build) {
    // Structs go to records() whatever the array flag says, as they are only read as arrays.
    if (info.kind == ValueKind::Struct) return records(*info.structType, v, at, base, build);
    FieldValue out;
    if (!info.array) {
        auto s = scalar(info, v, at, base, build);
        if (!s) return std::nullopt;
        out.scalar = std::move(*s);
        return out;
    }
    if (!v.is_array()) {
        errors_.add(at, "expected an array of " + kindText(info.kind) + ", got " + typeName(v));
        return std::nullopt;
    }
    // The loop goes on after a bad item so that each one is reported, but a single failure
    // discards the whole array.
    bool ok = true;
    out.items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (auto item = scalar(info, v[i], at / i, base, build))
            out.items.push_back(std::move(*item));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    return out;
}

// An array of small structs: an object per item, a key per member.
std::optional<FieldValue> ValueConverter::records(const StructInfo& type, const json& v,
                                                  const Where& at, NodeDesc* base, bool build) {
    if (!v.is_array()) {
        errors_.add(at, std::string("expected an array of objects, got ") + typeName(v));
        return std::nullopt;
    }
    FieldValue out;
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        if (auto item = record(type, v[i], at / i, base, build))
            out.records.push_back(std::move(*item));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::vector<FieldValue>> ValueConverter::record(const StructInfo& type, const json& v,
                                                              const Where& at, NodeDesc* base,
                                                              bool build) {
    if (!v.is_object()) {
        errors_.add(at, std::string("expected an object, got ") + typeName(v));
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    for (const MemberInfo& m : type.members) names.push_back(m.name);
    // An unknown key fails the record, yet the members are still read, so their errors show up in
    // the same run.
    bool ok = errors_.allowKeys(v, at, names);
    // Starts from the defaults, and a member left out keeps its own. The loop writes by member
    // index, so defaults needs one entry per member, in the same order.
    std::vector<FieldValue> out = type.defaults;
    for (size_t m = 0; m < type.members.size(); ++m) {
        const MemberInfo& member = type.members[m];
        auto it = v.find(member.name);
        if (it == v.end()) {
            if (member.required) ok = errors_.add(at, "expected a \"" + member.name + "\"");
            continue;
        }
        if (auto value = convert(member, *it, at / member.name, base, build))
            out[m] = std::move(*value);
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    // The struct's own check runs only while nothing is being built, and only once all members
    // have converted. A reference that was found is still null at that point, so the check can't
    // tell it from one given as null.
    if (!build && type.check) {
        if (std::string why = type.check(out); !why.empty()) {
            errors_.add(at, why);
            return std::nullopt;
        }
    }
    return out;
}

std::optional<FieldScalar> ValueConverter::scalar(const ValueInfo& info, const json& v,
                                                  const Where& at, NodeDesc* base, bool build) {
    // The return type is spelled out because the body returns only nullopt, from which
    // optional<FieldScalar> could not be deduced.
    auto wrong = [&]() -> std::optional<FieldScalar> {
        errors_.add(at, "expected " + kindText(info.kind) + ", got " + typeName(v));
        return std::nullopt;
    };
    switch (info.kind) {
        case ValueKind::Bool:
            if (!v.is_boolean()) return wrong();
            return v.get<bool>();
        case ValueKind::Int:
            // An int with names is an enum and accepts only those names; a plain number is
            // refused.
            if (!info.names.empty()) return named(info, v, at);
            // Goes by how the number is written: 3 passes, 3.0 does not.
            if (!v.is_number_integer()) return wrong();
            return number(info, v, at);
        case ValueKind::Float:
            if (!v.is_number()) return wrong();
            return number(info, v, at);
        case ValueKind::String:
            if (!v.is_string()) return wrong();
            return v.get<std::string>();
        case ValueKind::Vec2:
            if (!isNumbers(v, 2)) return wrong();
            return Vec2(v[0].get<float>(), v[1].get<float>());
        case ValueKind::Vec3:
            if (!isNumbers(v, 3)) return wrong();
            return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        case ValueKind::Color:
            return color(v, at);
        case ValueKind::Object: {
            // A null is a valid value and clears the reference. The cast gives it the pointer type
            // of an object, as distinct from that of a component.
            if (v.is_null()) return static_cast<SceneObject*>(nullptr);
            NodeDesc* target = refs_.object(v, base, at);
            if (!target) return std::nullopt;
            // With build off, null here means that the path was found, while nullopt above means
            // it was not.
            return build ? target->built : nullptr;
        }
        case ValueKind::Component: {
            if (v.is_null()) return static_cast<Behaviour*>(nullptr);
            // The field's declared component type limits the match, even if the JSON names a type
            // itself.
            ComponentDesc* target = refs_.component(v, base, at, info.componentType());
            if (!target) return std::nullopt;
            return build ? target->built : nullptr;
        }
        case ValueKind::Call: {
            std::optional<CallBinding> call = calls_.read(v, base, at, build);
            if (!call) return std::nullopt;
            return std::move(*call);
        }
        case ValueKind::Struct:
            break;  // only in arrays, read by records()
    }
    return wrong();
}

// An int or a float that fits its type and its declared range.
std::optional<FieldScalar> ValueConverter::number(const ValueInfo& info, const json& v,
                                                  const Where& at) {
    // Holds the value for the range and whole-number tests. A double takes any 32-bit int exactly,
    // so one set of tests serves both kinds.
    double x = 0;
    FieldScalar out;
    if (info.kind == ValueKind::Int) {
        std::optional<int32_t> n = readInt32(v, at, errors_);
        if (!n) return std::nullopt;
        x = *n;
        out = *n;
    } else {
        std::optional<float> f = readFloat32(v, at, errors_);
        if (!f) return std::nullopt;
        x = v.get<double>();  // as written: 16777217 must not pass as the float it rounds to
        out = *f;
    }
    // Both ends belong to the range: from 0 to 1, the values 0 and 1 pass and 1.5 is refused.
    if (info.range && (x < info.range->min || x > info.range->max)) {
        errors_.add(at, "expected a number from " + numberText(info.range->min) + " to " +
                            numberText(info.range->max) + ", got " + numberText(x));
        return std::nullopt;
    }
    // 2.5 differs from its floor, 2, and is refused; -3 equals its floor and passes.
    if (info.whole && x != std::floor(x)) {
        errors_.add(at, "expected a whole number, got " + numberText(x));
        return std::nullopt;
    }
    return out;
}

// An enum given by one of its names.
std::optional<FieldScalar> ValueConverter::named(const ValueInfo& info, const json& v,
                                                 const Where& at) {
    // Names must match exactly, upper and lower case included. A string that matches none falls
    // through to the error below.
    if (v.is_string())
        for (const NamedValue& n : info.names)
            if (n.name == v.get_ref<const std::string&>()) return n.value;
    std::vector<std::string_view> names;
    for (const NamedValue& n : info.names) names.push_back(n.name);
    // A string is quoted as written, so that a misspelt name can be seen; for other values the
    // JSON type is shown.
    const std::string got = v.is_string() ? "'" + v.get<std::string>() + "'" : typeName(v);
    errors_.add(at, "expected " + oneOf(names) + ", got " + got);
    return std::nullopt;
}

std::optional<FieldScalar> ValueConverter::color(const json& v, const Where& at) {
    // Array channels are taken as they are, with no scaling or limit, and the alpha left out
    // becomes 1.
    if (isNumbers(v, 3)) return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
    if (isNumbers(v, 4))
        return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Seven characters are "#" and three pairs of digits, nine add a pair for alpha. Testing
        // the digits first matters, as std::stoi throws when it finds no number.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto channel = [&](size_t i) {
                return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
            };
            // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1; "#ff800080"
            // has the same colour with alpha at about 0.502.
            return Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        }
    }
    errors_.add(at, "expected " + kindText(ValueKind::Color) + ", got " + typeName(v));
    return std::nullopt;
}

}  // namespace fw
