#pragma once
// Where a scene value sits (its file and JSON pointer) and the list of what is wrong with a
// scene, shared by every stage of a load.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fw {

using json = nlohmann::json;

// A file and a JSON pointer into it: "prefabs/Crop.json: /components/0/fields/speed".
struct Where {
    const std::string* file;
    std::string pointer;

    Where operator/(std::string_view key) const;
    Where operator/(size_t index) const { return *this / std::to_string(index); }
    std::string text() const;
};

// "null", "a boolean", "a number", "a string", "an array" or "an object".
const char* typeName(const json& j);
// "a, b or c".
std::string oneOf(std::span<const std::string_view> names);

// The errors of one load, at most SceneLoader::kMaxErrors of them.
class SceneErrors {
  public:
    explicit SceneErrors(std::vector<std::string>& out) : out_(out) {}

    // Records "<file>: <pointer>: <what>"; always false, so that a check can return it.
    bool add(const Where& at, std::string what);
    bool empty() const { return out_.empty(); }

    // Reports every key of the object that is not one of these; true when there is none.
    bool allowKeys(const json& j, const Where& at, std::span<const std::string_view> keys);
    bool allowKeys(const json& j, const Where& at, std::initializer_list<std::string_view> keys) {
        return allowKeys(j, at, std::span(keys.begin(), keys.size()));
    }

  private:
    std::vector<std::string>& out_;
};

}  // namespace fw
