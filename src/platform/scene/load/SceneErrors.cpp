/*
 * Formats the place and the reason of a load error and collects the results in the caller's list.
 */
#include "scene/load/SceneErrors.h"

#include <algorithm>

#include "scene/SceneLoader.h"

namespace fw {

Where Where::operator/(std::string_view key) const {
    std::string p;
    p.reserve(pointer.size() + 1 + key.size());
    p += pointer;
    p += '/';
    p += key;
    // The file name is shared by pointer, so the string it points to must outlive each Where made
    // from it.
    return Where{file, std::move(p)};
}

std::string Where::text() const {
    return *file + ": " + (pointer.empty() ? "/" : pointer);
}

const char* typeName(const json& j) {
    return j.is_null()      ? "null"
           : j.is_boolean() ? "a boolean"
           : j.is_number()  ? "a number"
           : j.is_string()  ? "a string"
           : j.is_array()   ? "an array"
                            : "an object";
}

std::string oneOf(std::span<const std::string_view> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // For three names the separators are ", " before the second and " or " before the last; a
        // single name gets none.
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

bool SceneErrors::add(const Where& at, std::string what) {
    // Past the limit the text is dropped, but the result is still false, so the caller's check
    // fails all the same.
    if (out_.size() < SceneLoader::kMaxErrors) out_.push_back(at.text() + ": " + what);
    return false;
}

bool SceneErrors::allowKeys(const json& j, const Where& at,
                            std::span<const std::string_view> keys) {
    bool ok = true;
    for (auto& [key, v] : j.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            ok = add(at / key, "unknown key (expected " + oneOf(keys) + ")");
    return ok;
}

}  // namespace fw
