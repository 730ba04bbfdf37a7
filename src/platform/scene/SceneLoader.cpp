/*
 * Turns a scene name or scene text into detached objects, or into a list of errors. A name is
 * checked, its text is fetched, and the text then passes through expansion, value checks and
 * building. Each stage reports to the same error list, and the load stops after a stage that left
 * errors there, so building starts only from descriptions that passed. Both entry points clear the
 * errors of the previous load.
 */
#include "scene/SceneLoader.h"

#include "log/Log.h"
#include "scene/World.h"
#include "scene/load/ObjectBuilder.h"
#include "scene/load/SceneExpander.h"
#include "scene/load/ValueConverter.h"

namespace fw {
namespace {

// Every field value of the scene converted once without building: what is wrong is reported.
void checkValues(const NodeDesc& node, ValueConverter& values) {
    // The converted results are dropped; this pass matters only for the errors the converter
    // reports.
    for (const auto& c : node.components)
        for (const auto& f : c.fields) values.convert(*f.info, *f.value, f.where, f.base, false);
    for (const auto& ch : node.children) checkValues(*ch, values);
}

}  // namespace

std::optional<SceneLoader::Built> SceneLoader::build(std::string_view sceneName) {
    errors_.clear();
    const std::string label = "scenes/" + std::string(sceneName) + ".json";
    if (!isSafeName(sceneName)) {
        errors_.push_back(label +
                          ": not a scene name (letters, digits, _ - . and / between folders)");
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (world_.sceneSource()) text = world_.sceneSource()(sceneName);
    std::string why;
    // The file on disk is read when no scene source is set or the source gives no text for this
    // name.
    if (!text) text = SceneFiles::read(world_.assetRoot() / label, why);
    if (!text) {
        errors_.push_back(
            label + ": " +
            (why == "no such file" ? "no such scene in " + world_.assetRoot().string() : why));
        return std::nullopt;
    }
    return buildFromText(*text, label);
}

// The whole load: read the files, expand prefabs and grids into descriptions, check every value
// and reference, and only then build objects.
std::optional<SceneLoader::Built> SceneLoader::buildFromText(std::string_view text,
                                                             std::string_view label) {
    errors_.clear();
    files_ = {std::string(label)};
    SceneErrors errors(errors_);
    try {
        SceneFiles files(world_.assetRoot(), errors);
        std::optional<SceneFiles::Doc> doc = files.scene(text, std::string(label));
        if (!doc) return std::nullopt;
        SceneDesc roots = SceneExpander(files, errors).expand(*doc);
        // Listed before the error check so that a refused scene still names the prefabs it read.
        for (std::string& f : files.prefabFiles()) files_.push_back(std::move(f));
        if (!errors.empty()) return std::nullopt;
        ReferenceResolver refs(roots, errors);
        ValueConverter values(refs, errors);
        // Needs the whole expanded tree, since a reference may name an object that comes later in
        // the file.
        for (const auto& root : roots) checkValues(*root, values);
        if (!errors.empty()) return std::nullopt;
        return Built{ObjectBuilder(world_, values).build(roots)};
    } catch (const std::exception& e) {
        // Every value is checked before use; this is the last guard of a damaged file.
        errors_.push_back(std::string(label) + ": cannot be read: " + e.what());
        return std::nullopt;
    }
}

// A missing list gives no names and no log line; malformed JSON or an absent "scenes" key is
// logged. Entries that are not strings are skipped.
std::vector<std::string> SceneLoader::readBuildList(const std::filesystem::path& assetRoot) {
    std::vector<std::string> names;
    std::string why;
    std::optional<std::string> text = SceneFiles::read(assetRoot / "scenes" / "build.json", why);
    if (!text) return names;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        for (const nlohmann::json& n : doc.at("scenes"))
            if (n.is_string()) names.push_back(n.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        log("scenes/build.json: expected {\"scenes\": [names]}: ", e.what());
    }
    return names;
}

bool SceneLoader::isSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t start = 0;
    // The <= gives a trailing slash one more pass: "farm/" has size 5, start becomes 5, and the
    // empty part found there is refused.
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // The leading dot test also refuses names such as ".hidden", not just "." and "..".
        if (part.empty() || part == "." || part == ".." || part.front() == '.') return false;
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != ' ' &&
                c != '.')
                return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace fw
