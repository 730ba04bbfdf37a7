#pragma once
// The files of one load: the scene's text and the prefabs it names, each read and parsed once
// and kept until the load ends (the descriptions point into them). A file above kMaxBytes is
// refused before it is parsed: no real scene comes near it, and parsing costs many times the
// file's size in memory.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/load/SceneErrors.h"

namespace fw {

class SceneFiles {
  public:
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    // A parsed file: its name as errors show it and its root value.
    struct Doc {
        const std::string* file;
        const json* root;
    };

    SceneFiles(std::filesystem::path assetRoot, SceneErrors& errors)
        : assetRoot_(std::move(assetRoot)), errors_(errors) {}

    // Scene text named label in errors; nullopt (reported) when too big or not JSON.
    std::optional<Doc> scene(std::string_view text, std::string label);
    // assets/prefabs/<name>.json, read on first use; nullopt (reported at `at` the first time)
    // when it is missing or unreadable.
    std::optional<Doc> prefab(const std::string& name, const Where& at);

    // The prefab files asked for so far ("prefabs/Name.json"), read or not.
    std::vector<std::string> prefabFiles() const {
        std::vector<std::string> out;
        for (const auto& [name, doc] : prefabs_) out.push_back("prefabs/" + name + ".json");
        return out;
    }

    // A whole regular file of at most kMaxBytes; nullopt and why when it is not one.
    static std::optional<std::string> read(const std::filesystem::path& path, std::string& why);

  private:
    std::optional<Doc> parse(std::string_view text, const std::string& file);
    const std::string* keepName(std::string name);

    std::filesystem::path assetRoot_;
    SceneErrors& errors_;
    std::vector<std::unique_ptr<std::string>> names_;
    std::vector<std::unique_ptr<json>> docs_;
    std::map<std::string, std::optional<Doc>, std::less<>> prefabs_;
};

}  // namespace fw
