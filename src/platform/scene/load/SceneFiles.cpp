/*
 * Loads and parses the documents of one load and owns them until it ends. A scene arrives as text
 * and a prefab by name through read(); both end in parse(), which stores the JSON in docs_, while
 * keepName() stores the name that errors show. The Doc handed out only points at the two, so it is
 * valid no longer than this object.
 */
#include "scene/load/SceneFiles.h"

#include <fstream>
#include <system_error>

namespace fw {
namespace {

std::string tooBig(uintmax_t bytes) {
    return "is " + std::to_string(bytes) + " bytes; scene files above " +
           std::to_string(SceneFiles::kMaxBytes >> 20) + " MB are refused";
}

}  // namespace

std::optional<std::string> SceneFiles::read(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {  // a FIFO would block the read
        why = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot be read";
        return std::nullopt;
    }
    // Checked before the string below is allocated at the file's full size.
    if (size > kMaxBytes) {
        why = tooBig(size);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    std::string text(size, '\0');
    in.read(text.data(), std::streamsize(size));
    // Cuts the text to what was really read, in case the file became shorter after its size was
    // taken.
    text.resize(size_t(in.gcount()));
    return text;
}

std::optional<SceneFiles::Doc> SceneFiles::scene(std::string_view text, std::string label) {
    const std::string* file = keepName(std::move(label));
    if (text.size() > kMaxBytes) {
        errors_.add(Where{file, ""}, tooBig(text.size()));
        return std::nullopt;
    }
    return parse(text, *file);
}

std::optional<SceneFiles::Doc> SceneFiles::prefab(const std::string& name, const Where& at) {
    // Failed prefabs are kept as well, as nullopt, so a second use neither reads the disk nor
    // repeats the error.
    if (auto cached = prefabs_.find(name); cached != prefabs_.end()) return cached->second;
    // The name goes into the path as it stands; SceneExpander tests it with isSafeName() before
    // calling.
    const std::filesystem::path path = assetRoot_ / "prefabs" / (name + ".json");
    const std::string* file = keepName("prefabs/" + name + ".json");
    std::string why;
    std::optional<std::string> text = read(path, why);
    std::optional<Doc> doc;
    if (!text)
        errors_.add(at, "no prefab '" + name + "' (" + path.string() + ": " + why + ")");
    else
        doc = parse(*text, *file);
    prefabs_.emplace(name, doc);
    return doc;
}

std::optional<SceneFiles::Doc> SceneFiles::parse(std::string_view text, const std::string& file) {
    try {
        docs_.push_back(std::make_unique<json>(json::parse(text)));
        // The vector may move its pointers as it grows, but the JSON they own stays in place.
        return Doc{&file, docs_.back().get()};
    } catch (const json::exception& e) {  // parse errors, and numbers out of range
        errors_.add(Where{&file, ""}, std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

const std::string* SceneFiles::keepName(std::string name) {
    names_.push_back(std::make_unique<std::string>(std::move(name)));
    return names_.back().get();
}

}  // namespace fw
