#include "scene/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <span>
#include <sstream>

#include <nlohmann/json.hpp>

#include "log/Log.h"
#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"
#include "scene/World.h"

namespace fw {
namespace {

using json = nlohmann::json;

// Where a value sits: the file and the JSON pointer inside it.
struct Where {
    const std::string* file;
    std::string pointer;

    Where operator/(std::string_view key) const {
        return Where{file, pointer + "/" + std::string(key)};
    }
    Where operator/(size_t index) const { return *this / std::to_string(index); }
    std::string text() const { return *file + ": " + (pointer.empty() ? "/" : pointer); }
};

struct NodeDesc;

struct FieldSet {
    const FieldInfo* info;
    const json* value;
    Where where;
    NodeDesc* base;  // paths resolve from here (a prefab instance's root), or from the scene
};

struct ComponentDesc {
    const TypeInfo* type;
    bool enabled = true;
    Where where;
    std::vector<FieldSet> fields;
    Behaviour* built = nullptr;
};

struct NodeDesc {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0};
    Vec3 scale{1};
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<NodeDesc>> children;
    SceneObject* built = nullptr;
};

const char* typeName(const json& j) {
    return j.is_null()      ? "null"
           : j.is_boolean() ? "a boolean"
           : j.is_number()  ? "a number"
           : j.is_string()  ? "a string"
           : j.is_array()   ? "an array"
                            : "an object";
}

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

// "a, b or c".
std::string oneOf(std::span<const std::string_view> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

// A number as a scene file would write it: 35791394, 0.5, -3.
std::string numberText(double x) {
    std::ostringstream out;
    out.precision(10);
    out << x;
    return out.str();
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// One load: reads files, expands prefabs and grids into a tree of descriptions, checks every
// value and reference, and only then builds objects.
class SceneLoader::Load {
  public:
    Load(World& world, std::vector<std::string>& errors) : world_(world), errors_(errors) {}

    bool readScene(std::string_view text, std::string label) {
        const std::string* file = keepFileName(std::move(label));
        const json* doc = parse(text, *file);
        if (!doc) return false;
        const Where at{file, ""};
        if (!doc->is_object()) return error(at, "expected an object with \"objects\"");
        allowKeys(*doc, at, {"objects"});
        auto it = doc->find("objects");
        if (it == doc->end() || !it->is_array())
            return error(at / "objects", "expected an array of objects");
        for (size_t i = 0; i < it->size(); ++i)
            if (auto node = readNode((*it)[i], at / "objects" / i, nullptr, 0))
                roots_.push_back(std::move(node));
        return errors_.empty();
    }

    bool check() {
        for (auto& root : roots_) checkNode(*root);
        return errors_.empty();
    }

    std::vector<SceneObject*> build() {
        std::vector<SceneObject*> out;
        for (auto& root : roots_) {
            SceneObject& o = world_.createDetached(root->name);
            buildNode(*root, o);
            out.push_back(&o);
        }
        for (auto& root : roots_) setFields(*root);
        return out;
    }

  private:
    bool error(const Where& at, std::string what) {
        if (errors_.size() < SceneLoader::kMaxErrors) errors_.push_back(at.text() + ": " + what);
        return false;
    }

    // Reports every key of the object that is not one of these; true when there is none.
    bool allowKeys(const json& j, const Where& at, std::span<const std::string_view> keys) {
        bool ok = true;
        for (auto& [key, v] : j.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                ok = error(at / key, "unknown key (expected " + oneOf(keys) + ")");
        return ok;
    }
    bool allowKeys(const json& j, const Where& at, std::initializer_list<std::string_view> keys) {
        return allowKeys(j, at, std::span(keys.begin(), keys.size()));
    }

    const std::string* keepFileName(std::string name) {
        fileNames_.push_back(std::make_unique<std::string>(std::move(name)));
        return fileNames_.back().get();
    }

    const json* parse(std::string_view text, const std::string& file) {
        try {
            docs_.push_back(std::make_unique<json>(json::parse(text)));
            return docs_.back().get();
        } catch (const json::exception& e) {  // parse errors, and numbers out of range
            error(Where{&file, ""}, std::string("not valid JSON: ") + e.what());
            return nullptr;
        }
    }

    // --- reading -----------------------------------------------------------------------------

    std::unique_ptr<NodeDesc> readNode(const json& j, const Where& at, NodeDesc* base, int depth) {
        if (!j.is_object()) {
            error(at, std::string("expected an object, got ") + typeName(j));
            return nullptr;
        }
        if (++objectCount_ > SceneLoader::kMaxObjects) {
            if (objectCount_ == SceneLoader::kMaxObjects + 1)
                error(at, "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
            return nullptr;
        }
        allowKeys(j, at,
                  {"name", "tag", "active", "position", "rotation", "scale", "components",
                   "children", "prefab", "overrides", "grid"});

        std::unique_ptr<NodeDesc> node;
        NodeDesc* ownBase = base;
        if (auto p = j.find("prefab"); p != j.end()) {
            node = instantiatePrefab(*p, at / "prefab", depth);
            if (!node) return nullptr;
        } else {
            node = std::make_unique<NodeDesc>();
            if (!j.contains("name")) error(at, "expected a \"name\"");
        }
        readPlacement(j, at, *node);
        if (auto c = j.find("components"); c != j.end())
            readComponents(*c, at / "components", *node, ownBase);
        if (auto c = j.find("children"); c != j.end()) {
            if (!c->is_array()) {
                error(at / "children", "expected an array of objects");
            } else {
                for (size_t i = 0; i < c->size(); ++i)
                    if (auto child = readNode((*c)[i], at / "children" / i, ownBase, depth))
                        node->children.push_back(std::move(child));
            }
        }
        if (auto o = j.find("overrides"); o != j.end()) {
            if (!j.contains("prefab"))
                error(at / "overrides", "overrides need a \"prefab\"");
            else
                readOverrides(*o, at / "overrides", *node, ownBase);
        }
        if (auto g = j.find("grid"); g != j.end()) readGrid(*g, at / "grid", *node, depth);
        return node;
    }

    void readPlacement(const json& j, const Where& at, NodeDesc& node) {
        if (auto v = j.find("name"); v != j.end()) {
            if (v->is_string())
                node.name = v->get<std::string>();
            else
                error(at / "name", std::string("expected a string, got ") + typeName(*v));
        }
        if (auto v = j.find("tag"); v != j.end()) {
            if (v->is_string())
                node.tag = v->get<std::string>();
            else
                error(at / "tag", std::string("expected a string, got ") + typeName(*v));
        }
        if (auto v = j.find("active"); v != j.end()) {
            if (v->is_boolean())
                node.active = v->get<bool>();
            else
                error(at / "active", std::string("expected a boolean, got ") + typeName(*v));
        }
        readVec3(j, "position", at, node.position);
        readVec3(j, "rotation", at, node.rotation);
        if (auto v = j.find("scale"); v != j.end() && v->is_number())
            node.scale = Vec3(v->get<float>());
        else
            readVec3(j, "scale", at, node.scale);
    }

    void readVec3(const json& j, const char* key, const Where& at, Vec3& out) {
        auto v = j.find(key);
        if (v == j.end()) return;
        if (!isNumbers(*v, 3)) {
            error(at / key, std::string("expected an array of 3 numbers, got ") + typeName(*v));
            return;
        }
        out = Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
    }

    static bool isNumbers(const json& v, size_t n) {
        if (!v.is_array() || v.size() != n) return false;
        for (const json& x : v)
            if (!x.is_number()) return false;
        return true;
    }

    void readComponents(const json& list, const Where& at, NodeDesc& node, NodeDesc* base) {
        if (!list.is_array()) {
            error(at, std::string("expected an array of components, got ") + typeName(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            const Where here = at / i;
            if (!c.is_object()) {
                error(here, std::string("expected a component object, got ") + typeName(c));
                continue;
            }
            allowKeys(c, here, {"type", "enabled", "fields"});
            auto t = c.find("type");
            if (t == c.end() || !t->is_string()) {
                error(here / "type", "expected the component's type name");
                continue;
            }
            const TypeInfo* type = TypeRegistry::global().find(t->get<std::string>());
            if (!type || !type->creatable()) {
                error(here / "type", "unknown component type '" + t->get<std::string>() + "'");
                continue;
            }
            ComponentDesc desc{type, true, here, {}, nullptr};
            if (auto e = c.find("enabled"); e != c.end()) {
                if (e->is_boolean())
                    desc.enabled = e->get<bool>();
                else
                    error(here / "enabled", "expected a boolean");
            }
            if (auto f = c.find("fields"); f != c.end())
                readFields(*f, here / "fields", desc, base);
            node.components.push_back(std::move(desc));
        }
    }

    void readFields(const json& fields, const Where& at, ComponentDesc& desc, NodeDesc* base) {
        if (!fields.is_object()) {
            error(at, std::string("expected an object of field values, got ") + typeName(fields));
            return;
        }
        for (auto& [name, value] : fields.items()) {
            const FieldInfo* info = desc.type->field(name);
            if (!info) {
                error(at / name, std::string(desc.type->name()) + " has no field '" + name + "'");
                continue;
            }
            desc.fields.push_back(FieldSet{info, &value, at / name, base});
        }
    }

    std::unique_ptr<NodeDesc> instantiatePrefab(const json& name, const Where& at, int depth) {
        if (!name.is_string() || !SceneLoader::isSafeName(name.get<std::string>())) {
            error(at, "expected a prefab name (letters, digits, _ - . and / between folders)");
            return nullptr;
        }
        if (depth >= SceneLoader::kMaxPrefabDepth) {
            error(at, "prefabs nested more than " + std::to_string(SceneLoader::kMaxPrefabDepth) +
                          " deep (a prefab that contains itself?)");
            return nullptr;
        }
        const std::string key = name.get<std::string>();
        auto cached = prefabs_.find(key);
        if (cached == prefabs_.end()) {
            const std::filesystem::path path = world_.assetRoot() / "prefabs" / (key + ".json");
            const std::string* file = keepFileName("prefabs/" + key + ".json");
            std::optional<std::string> text = readFile(path);
            const json* doc = nullptr;
            if (!text)
                error(at, "no prefab '" + key + "' (" + path.string() + ")");
            else
                doc = parse(*text, *file);
            cached = prefabs_.emplace(key, std::make_pair(file, doc)).first;
        }
        const auto [file, doc] = cached->second;
        if (!doc) return nullptr;
        // The prefab's own references resolve from its instance's root: a two-step build, since
        // the root only exists once read.
        auto holder = std::make_unique<NodeDesc>();
        NodeDesc* pending = holder.get();
        std::unique_ptr<NodeDesc> root = readNode(*doc, Where{file, ""}, pending, depth + 1);
        if (!root) return nullptr;
        rebase(*root, pending, root.get());
        return root;
    }

    // Field sets read with the placeholder base now resolve from the real root.
    static void rebase(NodeDesc& node, NodeDesc* from, NodeDesc* to) {
        for (auto& c : node.components)
            for (auto& f : c.fields)
                if (f.base == from) f.base = to;
        for (auto& ch : node.children) rebase(*ch, from, to);
    }

    void readOverrides(const json& o, const Where& at, NodeDesc& node, NodeDesc* base) {
        if (!o.is_object()) {
            error(at, "expected an object of paths to changes");
            return;
        }
        for (auto& [path, change] : o.items()) {
            const Where here = at / path;
            NodeDesc* target = descend(node, path);
            if (!target) {
                error(here, "the prefab has no object at '" + path + "'");
                continue;
            }
            if (!change.is_object()) {
                error(here, "expected an object of changes");
                continue;
            }
            allowKeys(change, here,
                      {"name", "tag", "active", "position", "rotation", "scale", "fields"});
            readPlacement(change, here, *target);
            auto f = change.find("fields");
            if (f == change.end()) continue;
            if (!f->is_object()) {
                error(here / "fields", "expected an object of component types to fields");
                continue;
            }
            for (auto& [typeName, fields] : f->items()) {
                ComponentDesc* comp = nullptr;
                for (auto& c : target->components)
                    if (c.type->name() == typeName) {
                        comp = &c;
                        break;
                    }
                if (!comp) {
                    error(here / "fields" / typeName, "no " + typeName + " on that object");
                    continue;
                }
                readFields(fields, here / "fields" / typeName, *comp, base);
            }
        }
    }

    void readGrid(const json& g, const Where& at, NodeDesc& node, int depth) {
        if (!g.is_object()) {
            error(at, "expected {\"prefab\", \"count\": [x, z], \"spacing\": [dx, dz]}");
            return;
        }
        allowKeys(g, at, {"prefab", "count", "spacing"});
        auto count = g.find("count");
        auto spacing = g.find("spacing");
        if (count == g.end() || !count->is_array() || count->size() != 2 ||
            !(*count)[0].is_number_unsigned() || !(*count)[1].is_number_unsigned()) {
            error(at / "count", "expected [columns, rows], two whole numbers of 0 or more");
            return;
        }
        if (spacing == g.end() || !isNumbers(*spacing, 2)) {
            error(at / "spacing", "expected [dx, dz], two numbers");
            return;
        }
        auto prefab = g.find("prefab");
        if (prefab == g.end()) {
            error(at / "prefab", "expected a prefab name");
            return;
        }
        const uint64_t cols = (*count)[0].get<uint64_t>(), rows = (*count)[1].get<uint64_t>();
        if (cols * rows > SceneLoader::kMaxObjects || (rows && cols > SceneLoader::kMaxObjects)) {
            error(at / "count",
                  "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
            return;
        }
        const float dx = (*spacing)[0].get<float>(), dz = (*spacing)[1].get<float>();
        for (uint64_t z = 0; z < rows; ++z)
            for (uint64_t x = 0; x < cols; ++x) {
                auto cell = instantiatePrefab(*prefab, at / "prefab", depth);
                if (!cell) return;
                cell->name += "_" + std::to_string(x) + "_" + std::to_string(z);
                cell->position += Vec3(x * dx, 0, z * dz);
                node.children.push_back(std::move(cell));
            }
    }

    static NodeDesc* descend(NodeDesc& from, std::string_view path) {
        NodeDesc* at = &from;
        if (path == "." || path.empty()) return at;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            NodeDesc* next = nullptr;
            for (auto& ch : at->children)
                if (ch->name == name) {
                    next = ch.get();
                    break;
                }
            if (!next) return nullptr;
            at = next;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return at;
    }

    NodeDesc* resolve(std::string_view path, NodeDesc* base) const {
        if (base) return descend(*base, path);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->name != first) continue;
            if (slash == std::string_view::npos) return root.get();
            if (NodeDesc* found = descend(*root, path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // --- checking and converting values --------------------------------------------------------

    void checkNode(NodeDesc& node) {
        for (auto& c : node.components)
            for (auto& f : c.fields) convert(*f.info, *f.value, f.where, f.base, false);
        for (auto& ch : node.children) checkNode(*ch);
    }

    // Converts one value's JSON (a field's, or a struct member's). While checking (build =
    // false) it reports what is wrong; when building, references resolve to the objects just
    // built. Paths in it resolve from base (see FieldSet).
    std::optional<FieldValue> convert(const ValueInfo& info, const json& v, const Where& at,
                                      NodeDesc* base, bool build) {
        FieldValue out;
        if (info.kind == ValueKind::Struct) return records(*info.structType, v, at, base, build);
        if (info.array) {
            if (!v.is_array()) {
                error(at, "expected an array of " + kindText(info.kind) + ", got " + typeName(v));
                return std::nullopt;
            }
            bool ok = true;
            for (size_t i = 0; i < v.size(); ++i) {
                auto item = scalar(info, v[i], at / i, base, build);
                if (item)
                    out.items.push_back(std::move(*item));
                else
                    ok = false;
            }
            if (!ok) return std::nullopt;
            return out;
        }
        auto s = scalar(info, v, at, base, build);
        if (!s) return std::nullopt;
        out.scalar = std::move(*s);
        return out;
    }

    // An array of small structs: an object per item, a member per key.
    std::optional<FieldValue> records(const StructInfo& type, const json& v, const Where& at,
                                      NodeDesc* base, bool build) {
        if (!v.is_array()) {
            error(at, std::string("expected an array of objects, got ") + typeName(v));
            return std::nullopt;
        }
        FieldValue out;
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            auto item = record(type, v[i], at / i, base, build);
            if (item)
                out.records.push_back(std::move(*item));
            else
                ok = false;
        }
        if (!ok) return std::nullopt;
        return out;
    }

    std::optional<std::vector<FieldValue>> record(const StructInfo& type, const json& v,
                                                  const Where& at, NodeDesc* base, bool build) {
        if (!v.is_object()) {
            error(at, std::string("expected an object, got ") + typeName(v));
            return std::nullopt;
        }
        std::vector<std::string_view> names;
        for (const MemberInfo& m : type.members) names.push_back(m.name);
        bool ok = allowKeys(v, at, names);
        std::vector<FieldValue> out = type.defaults;
        for (size_t m = 0; m < type.members.size(); ++m) {
            const MemberInfo& member = type.members[m];
            auto it = v.find(member.name);
            if (it == v.end()) {
                if (member.required) ok = error(at, "expected a \"" + member.name + "\"");
                continue;
            }
            if (auto value = convert(member, *it, at / member.name, base, build))
                out[m] = std::move(*value);
            else
                ok = false;
        }
        if (!ok) return std::nullopt;
        if (!build && type.check) {
            if (std::string why = type.check(out); !why.empty()) {
                error(at, why);
                return std::nullopt;
            }
        }
        return out;
    }

    std::optional<FieldScalar> scalar(const ValueInfo& info, const json& v, const Where& at,
                                      NodeDesc* base, bool build) {
        auto wrong = [&]() -> std::optional<FieldScalar> {
            error(at, "expected " + kindText(info.kind) + ", got " + typeName(v));
            return std::nullopt;
        };
        switch (info.kind) {
            case ValueKind::Bool:
                if (!v.is_boolean()) return wrong();
                return v.get<bool>();
            case ValueKind::Int: {
                if (!info.names.empty()) return named(info, v, at);
                if (!v.is_number_integer()) return wrong();
                std::optional<int32_t> n = int32(v, at);
                if (!n || !inRange(info, *n, at)) return std::nullopt;
                return *n;
            }
            case ValueKind::Float: {
                if (!v.is_number()) return wrong();
                std::optional<float> x = float32(v, at);
                if (!x || !inRange(info, *x, at)) return std::nullopt;
                return *x;
            }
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
                if (v.is_null()) return static_cast<SceneObject*>(nullptr);
                NodeDesc* target = objectRef(v, base, at);
                if (!target) return std::nullopt;
                return build ? target->built : nullptr;
            }
            case ValueKind::Component: {
                if (v.is_null()) return static_cast<Behaviour*>(nullptr);
                ComponentDesc* target = componentRef(v, base, at, info.componentType());
                if (!target) return std::nullopt;
                return build ? target->built : nullptr;
            }
            case ValueKind::Call:
                return callBinding(v, base, at, build);
            case ValueKind::Struct:
                break;  // only in arrays, read by records()
        }
        return wrong();
    }

    // A JSON integer as a 32-bit one: fields and call arguments alike.
    std::optional<int32_t> int32(const json& v, const Where& at) {
        if (v.is_number_unsigned() ? v.get<uint64_t>() > INT32_MAX
                                   : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
            error(at, "expected a 32-bit integer, got a number out of range");
            return std::nullopt;
        }
        return static_cast<int32_t>(v.get<int64_t>());
    }

    std::optional<float> float32(const json& v, const Where& at) {
        const double x = v.get<double>();
        if (!std::isfinite(static_cast<float>(x))) {
            error(at, "expected a number, got one too big for a 32-bit float");
            return std::nullopt;
        }
        return static_cast<float>(x);
    }

    bool inRange(const ValueInfo& info, double x, const Where& at) {
        if (!info.range || (x >= info.range->min && x <= info.range->max)) return true;
        return error(at, "expected a number from " + numberText(info.range->min) + " to " +
                             numberText(info.range->max) + ", got " + numberText(x));
    }

    // An enum given by one of its names.
    std::optional<FieldScalar> named(const ValueInfo& info, const json& v, const Where& at) {
        if (v.is_string())
            for (const NamedValue& n : info.names)
                if (n.name == v.get_ref<const std::string&>()) return n.value;
        std::vector<std::string_view> names;
        for (const NamedValue& n : info.names) names.push_back(n.name);
        const std::string got = v.is_string() ? "'" + v.get<std::string>() + "'" : typeName(v);
        error(at, "expected " + oneOf(names) + ", got " + got);
        return std::nullopt;
    }

    std::optional<FieldScalar> color(const json& v, const Where& at) {
        if (isNumbers(v, 3))
            return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
        if (isNumbers(v, 4))
            return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                         v[3].get<float>()};
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto channel = [&](size_t i) {
                    return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
                };
                return Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            }
        }
        error(at, "expected " + kindText(ValueKind::Color) + ", got " + typeName(v));
        return std::nullopt;
    }

    NodeDesc* objectRef(const json& v, NodeDesc* base, const Where& at,
                        const char* key = "object") {
        auto p = v.is_object() ? v.find(key) : v.end();
        if (!v.is_object() || p == v.end() || !p->is_string()) {
            error(at, std::string("expected {\"") + key + "\": path}, got " + typeName(v));
            return nullptr;
        }
        NodeDesc* target = resolve(p->get<std::string>(), base);
        if (!target) error(at / key, "no object at the path '" + p->get<std::string>() + "'");
        return target;
    }

    ComponentDesc* componentRef(const json& v, NodeDesc* base, const Where& at,
                                const TypeInfo* wanted, const char* key = "object") {
        NodeDesc* node = objectRef(v, base, at, key);
        if (!node) return nullptr;
        const TypeInfo* type = wanted;
        if (auto c = v.find("component"); c != v.end()) {
            const TypeInfo* named =
                c->is_string() ? TypeRegistry::global().find(c->get<std::string>()) : nullptr;
            if (!named) {
                error(at / "component", "expected a component type name");
                return nullptr;
            }
            if (wanted && !named->isA(*wanted)) {
                error(at / "component",
                      std::string(named->name()) + " is not a " + std::string(wanted->name()));
                return nullptr;
            }
            type = named;
        }
        for (auto& c : node->components)
            if (!type || c.type->isA(*type)) return &c;
        error(at, "the object '" + node->name + "' has no " +
                      (type ? std::string(type->name()) : std::string("component")));
        return nullptr;
    }

    std::optional<FieldScalar> callBinding(const json& v, NodeDesc* base, const Where& at,
                                           bool build) {
        if (!v.is_object()) {
            error(at, "expected " + kindText(ValueKind::Call) + ", got " + typeName(v));
            return std::nullopt;
        }
        allowKeys(v, at, {"target", "component", "method", "arg"});
        auto m = v.find("method");
        if (m == v.end() || !m->is_string()) {
            error(at / "method", "expected the name of the method to call");
            return std::nullopt;
        }
        const std::string methodName = m->get<std::string>();
        ComponentDesc* target = nullptr;
        if (v.contains("component")) {
            target = componentRef(v, base, at, nullptr, "target");
        } else if (NodeDesc* node = objectRef(v, base, at, "target")) {
            // Without a named component, the first one that has the method.
            for (auto& c : node->components)
                if (c.type->method(methodName)) {
                    target = &c;
                    break;
                }
            if (!target)
                error(at / "method",
                      "no component of '" + node->name + "' has a method '" + methodName + "'");
        }
        if (!target) return std::nullopt;
        const MethodInfo* method = target->type->method(methodName);
        if (!method) {
            error(at / "method", std::string("expected a method of ") +
                                     std::string(target->type->name()) + ", not '" + methodName +
                                     "'");
            return std::nullopt;
        }
        CallBinding binding;
        binding.method = method->name;
        if (build) binding.target = target->built;
        auto a = v.find("arg");
        if (a == v.end()) {
            if (method->arg != ArgKind::None) {
                error(at / "arg", method->name + " needs an argument");
                return std::nullopt;
            }
            return binding;
        }
        const Where argAt = at / "arg";
        switch (method->arg) {
            case ArgKind::None:
                error(argAt, method->name + " takes no argument");
                return std::nullopt;
            case ArgKind::Int: {
                if (!a->is_number_integer()) break;
                std::optional<int32_t> n = int32(*a, argAt);
                if (!n) return std::nullopt;
                binding.arg = *n;
                return binding;
            }
            case ArgKind::Float:
                if (!a->is_number()) break;
                binding.arg = a->get<float>();
                return binding;
            case ArgKind::String:
                if (!a->is_string()) break;
                binding.arg = a->get<std::string>();
                return binding;
            case ArgKind::Object: {
                NodeDesc* node = objectRef(*a, base, argAt);
                if (!node) return std::nullopt;
                if (build)
                    binding.arg = Ref<SceneObject>(node->built);
                else
                    binding.arg = Ref<SceneObject>();
                return binding;
            }
        }
        error(argAt, method->name + " takes " +
                         std::string(method->arg == ArgKind::Int     ? "an integer"
                                     : method->arg == ArgKind::Float ? "a number"
                                                                     : "a string"));
        return std::nullopt;
    }

    // --- building ------------------------------------------------------------------------------

    void buildNode(NodeDesc& desc, SceneObject& o) {
        desc.built = &o;
        o.tag_ = desc.tag;
        o.switchedOn_ = desc.active;
        o.localPosition_ = desc.position;
        o.localRotation_ = quatFromEulerDegrees(desc.rotation);
        o.localScale_ = desc.scale;
        for (auto& c : desc.components) {
            std::unique_ptr<Behaviour> b = c.type->create();
            b->setEnabled(c.enabled);
            c.built = b.get();
            o.attachComponent(std::move(b));
        }
        o.children_.reserve(desc.children.size());
        for (auto& ch : desc.children) {
            auto child = std::unique_ptr<SceneObject>(new SceneObject(world_, ch->name));
            child->parent_ = &o;
            SceneObject& ref = *child;
            o.children_.push_back(std::move(child));
            buildNode(*ch, ref);
        }
    }

    void setFields(NodeDesc& desc) {
        for (auto& c : desc.components)
            for (auto& f : c.fields)
                if (auto v = convert(*f.info, *f.value, f.where, f.base, true))
                    f.info->set(*c.built, *v);
        for (auto& ch : desc.children) setFields(*ch);
    }

    World& world_;
    std::vector<std::string>& errors_;
    std::vector<std::unique_ptr<std::string>> fileNames_;
    std::vector<std::unique_ptr<json>> docs_;
    std::map<std::string, std::pair<const std::string*, const json*>> prefabs_;
    std::vector<std::unique_ptr<NodeDesc>> roots_;
    size_t objectCount_ = 0;
};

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
    if (!text) text = readFile(world_.assetRoot() / label);
    if (!text) {
        errors_.push_back(label + ": no such scene in " + world_.assetRoot().string());
        return std::nullopt;
    }
    return buildFromText(*text, label);
}

std::optional<SceneLoader::Built> SceneLoader::buildFromText(std::string_view text,
                                                             std::string_view label) {
    errors_.clear();
    Load load(world_, errors_);
    try {
        if (!load.readScene(text, std::string(label)) || !load.check()) return std::nullopt;
    } catch (const std::exception& e) {
        // Every value is checked before use; this is the last guard of a damaged file.
        errors_.push_back(std::string(label) + ": cannot be read: " + e.what());
        return std::nullopt;
    }
    return Built{load.build()};
}

std::vector<std::string> SceneLoader::readBuildList(const std::filesystem::path& assetRoot) {
    std::vector<std::string> names;
    std::optional<std::string> text = readFile(assetRoot / "scenes" / "build.json");
    if (!text) return names;
    try {
        const json doc = json::parse(*text);
        for (const json& n : doc.at("scenes"))
            if (n.is_string()) names.push_back(n.get<std::string>());
    } catch (const json::exception& e) {
        log("scenes/build.json: expected {\"scenes\": [names]}: ", e.what());
    }
    return names;
}

bool SceneLoader::isSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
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
