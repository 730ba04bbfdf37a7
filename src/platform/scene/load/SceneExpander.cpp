/*
 * Expands scene JSON into a tree of NodeDesc, with readNode() as the centre: it calls itself
 * through readChildren() for children and through instantiatePrefab() for prefab roots, and
 * readGrid() makes further instances. Limits on depth, prefab nesting and object count travel down
 * by value or sit in objectCount_, which runs on through the whole load. Mistakes are reported and
 * the faulty part left out, so one run can list many of them. The tree keeps pointers into the
 * parsed documents, so the SceneFiles must outlive it.
 */
#include "scene/load/SceneExpander.h"

#include "scene/SceneLoader.h"
#include "scene/TypeInfo.h"
#include "scene/load/JsonNumbers.h"
#include "scene/load/ReferenceResolver.h"

namespace fw {
namespace {

// Field sets read with a placeholder base now resolve from the real root.
void rebase(NodeDesc& node, NodeDesc* from, NodeDesc* to) {
    // Only fields that carry the placeholder are changed. A nested prefab's own fields already
    // point at their own root, but overrides written for it in this file still carry the
    // placeholder, so the walk has to enter nested instances too.
    for (auto& c : node.components)
        for (auto& f : c.fields)
            if (f.base == from) f.base = to;
    for (auto& ch : node.children) rebase(*ch, from, to);
}

}  // namespace

SceneDesc SceneExpander::expand(const SceneFiles::Doc& scene) {
    SceneDesc roots;
    const json& doc = *scene.root;
    const Where at{scene.file, ""};
    if (!doc.is_object()) {
        errors_.add(at, "expected an object with \"objects\"");
        return roots;
    }
    errors_.allowKeys(doc, at, {"objects"});
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) {
        errors_.add(at / "objects", "expected an array of objects");
        return roots;
    }
    // The null base makes paths in the scene's own fields start from the scene's roots.
    for (size_t i = 0; i < it->size(); ++i)
        if (auto node = readNode((*it)[i], at / "objects" / i, nullptr, {}))
            roots.push_back(std::move(node));
    return roots;
}

std::unique_ptr<NodeDesc> SceneExpander::readNode(const json& j, const Where& at, NodeDesc* base,
                                                  Nesting nesting) {
    if (!j.is_object()) {
        errors_.add(at, std::string("expected an object, got ") + typeName(j));
        return nullptr;
    }
    // A root has depth 0, so levels 0 to 99 are read and an object at depth 100 is refused.
    if (nesting.depth >= kMaxDepth) {
        errors_.add(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    // The count goes up before the object is read, and the error is added only at the first one
    // over the limit; later ones are dropped without a message. A node with a "prefab" is counted
    // once here and again when the prefab's root is read.
    if (++objectCount_ > SceneLoader::kMaxObjects) {
        if (objectCount_ == SceneLoader::kMaxObjects + 1)
            errors_.add(at, "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
        return nullptr;
    }
    errors_.allowKeys(j, at,
                      {"name", "tag", "active", "position", "rotation", "scale", "components",
                       "children", "prefab", "overrides", "grid"});

    // The steps from here on depend on their order: the prefab supplies the starting values, the
    // instance's own keys go over them, and overrides and grid work on the result.
    std::unique_ptr<NodeDesc> node;
    if (auto p = j.find("prefab"); p != j.end()) {
        // The depth is passed on unchanged, because the prefab's root becomes this node and not a
        // child of it.
        node = instantiatePrefab(*p, at / "prefab", nesting);
        if (!node) return nullptr;
    } else {
        node = std::make_unique<NodeDesc>();
        // An instance may leave the name out, since it keeps the one from the prefab's root.
        if (!j.contains("name")) errors_.add(at, "expected a \"name\"");
    }
    // The base handed on below belongs to the file that contains this JSON. Components and
    // children added to an instance therefore resolve their paths from that file's root, not from
    // the prefab's.
    readPlacement(j, at, *node);
    if (auto c = j.find("components"); c != j.end())
        readComponents(*c, at / "components", *node, base);
    if (auto c = j.find("children"); c != j.end())
        readChildren(*c, at / "children", *node, base, nesting);
    // Comes after the children, so that a path can also reach a child added to the instance here,
    // and before the grid, whose cells it can't reach.
    if (auto o = j.find("overrides"); o != j.end()) {
        if (!j.contains("prefab"))
            errors_.add(at / "overrides", "overrides need a \"prefab\"");
        else
            readOverrides(*o, at / "overrides", *node, base);
    }
    if (auto g = j.find("grid"); g != j.end()) readGrid(*g, at / "grid", *node, nesting);
    return node;
}

void SceneExpander::readChildren(const json& list, const Where& at, NodeDesc& node, NodeDesc* base,
                                 Nesting nesting) {
    if (!list.is_array()) {
        errors_.add(at, "expected an array of objects");
        return;
    }
    // Nesting is a copy, so all items of the list get the same depth and the caller's value stays
    // as it was.
    ++nesting.depth;
    node.children.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (auto child = readNode(list[i], at / i, base, nesting))
            node.children.push_back(std::move(child));
}

// A key that is missing or has the wrong type leaves the node's value alone. That lets the same
// code fill a new node, adjust a prefab instance and apply an override.
void SceneExpander::readPlacement(const json& j, const Where& at, NodeDesc& node) {
    if (auto v = j.find("name"); v != j.end()) {
        if (v->is_string())
            node.name = v->get<std::string>();
        else
            errors_.add(at / "name", std::string("expected a string, got ") + typeName(*v));
    }
    if (auto v = j.find("tag"); v != j.end()) {
        if (v->is_string())
            node.tag = v->get<std::string>();
        else
            errors_.add(at / "tag", std::string("expected a string, got ") + typeName(*v));
    }
    if (auto v = j.find("active"); v != j.end()) {
        if (v->is_boolean())
            node.active = v->get<bool>();
        else
            errors_.add(at / "active", std::string("expected a boolean, got ") + typeName(*v));
    }
    readVec3(j, "position", at, node.position);
    readVec3(j, "rotation", at, node.rotation);
    // A single number scales all three axes: 2 becomes (2, 2, 2). Anything else, a missing key
    // included, goes to readVec3().
    if (auto v = j.find("scale"); v != j.end() && v->is_number())
        node.scale = Vec3(v->get<float>());
    else
        readVec3(j, "scale", at, node.scale);
}

void SceneExpander::readVec3(const json& j, const char* key, const Where& at, Vec3& out) {
    auto v = j.find(key);
    if (v == j.end()) return;
    if (!isNumbers(*v, 3)) {
        errors_.add(at / key, std::string("expected an array of 3 numbers, got ") + typeName(*v));
        return;
    }
    out = Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
}

void SceneExpander::readComponents(const json& list, const Where& at, NodeDesc& node,
                                   NodeDesc* base) {
    if (!list.is_array()) {
        errors_.add(at, std::string("expected an array of components, got ") + typeName(list));
        return;
    }
    // The node may already have components from its prefab; the new ones go after them.
    node.components.reserve(node.components.size() + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const Where here = at / i;
        if (!c.is_object()) {
            errors_.add(here, std::string("expected a component object, got ") + typeName(c));
            continue;
        }
        errors_.allowKeys(c, here, {"type", "enabled", "fields"});
        auto t = c.find("type");
        if (t == c.end() || !t->is_string()) {
            errors_.add(here / "type", "expected the component's type name");
            continue;
        }
        // From here to the end of the loop body this name hides the typeName() function.
        const std::string& typeName = t->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        // Types that can't be created are refused here because ObjectBuilder calls create() on
        // each one without asking.
        if (!type || !type->creatable()) {
            errors_.add(here / "type", "unknown component type '" + typeName + "'");
            continue;
        }
        ComponentDesc desc{type, true, here, {}, nullptr};
        if (auto e = c.find("enabled"); e != c.end()) {
            if (e->is_boolean())
                desc.enabled = e->get<bool>();
            else
                errors_.add(here / "enabled", "expected a boolean");
        }
        if (auto f = c.find("fields"); f != c.end()) readFields(*f, here / "fields", desc, base);
        node.components.push_back(std::move(desc));
    }
}

void SceneExpander::readFields(const json& fields, const Where& at, ComponentDesc& desc,
                               NodeDesc* base) {
    if (!fields.is_object()) {
        errors_.add(at, std::string("expected an object of field values, got ") + typeName(fields));
        return;
    }
    // Values are added and not merged by name. An override for a field comes later in the list
    // than the prefab's value, and ObjectBuilder sets them in order, so the last one stays.
    desc.fields.reserve(desc.fields.size() + fields.size());
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* info = desc.type->field(name);
        if (!info) {
            errors_.add(at / name, std::string(desc.type->name()) + " has no field '" + name + "'");
            continue;
        }
        // Points at the value inside the parsed document; nothing is copied or converted yet.
        desc.fields.push_back(FieldSet{info, &value, at / name, base});
    }
}

std::unique_ptr<NodeDesc> SceneExpander::instantiatePrefab(const json& name, const Where& at,
                                                           Nesting nesting) {
    if (!name.is_string() || !SceneLoader::isSafeName(name.get<std::string>())) {
        errors_.add(at, "expected a prefab name (letters, digits, _ - . and / between folders)");
        return nullptr;
    }
    // This is what stops a prefab that contains itself: each file entered adds one to the count,
    // and the copy passed down only grows.
    if (nesting.prefabs >= SceneLoader::kMaxPrefabDepth) {
        errors_.add(at, "prefabs nested more than " + std::to_string(SceneLoader::kMaxPrefabDepth) +
                            " deep (a prefab that contains itself?)");
        return nullptr;
    }
    std::optional<SceneFiles::Doc> doc = files_.prefab(name.get<std::string>(), at);
    if (!doc) return nullptr;
    // The prefab's own references resolve from its instance's root: a two-step build, since
    // the root only exists once read.
    auto holder = std::make_unique<NodeDesc>();
    // Serves as a marker to compare against. The holder lives until the function returns, so no
    // other node can have the same address while the prefab is being read.
    NodeDesc* pending = holder.get();
    ++nesting.prefabs;
    // The document is shared between instances, but each call reads it into a new tree, so
    // overrides on one instance don't touch another.
    std::unique_ptr<NodeDesc> root = readNode(*doc->root, Where{doc->file, ""}, pending, nesting);
    if (!root) return nullptr;
    rebase(*root, pending, root.get());
    return root;
}

void SceneExpander::readOverrides(const json& o, const Where& at, NodeDesc& node, NodeDesc* base) {
    if (!o.is_object()) {
        errors_.add(at, "expected an object of paths to changes");
        return;
    }
    // Changes are applied one after another in key order, so a new name given to an object counts
    // for the paths that follow.
    for (auto& [path, change] : o.items()) {
        const Where here = at / path;
        // The path starts below the instance's root, whose own name is not part of it; "." or an
        // empty path means the root itself.
        NodeDesc* target = ReferenceResolver::descend(node, path);
        if (!target) {
            errors_.add(here, "the prefab has no object at '" + path + "'");
            continue;
        }
        if (!change.is_object()) {
            errors_.add(here, "expected an object of changes");
            continue;
        }
        errors_.allowKeys(
            change, here,
            {"name", "tag", "active", "position", "rotation", "scale", "fields", "components"});
        readPlacement(change, here, *target);
        // Components added to the prefab's object, after its own.
        if (auto c = change.find("components"); c != change.end())
            readComponents(*c, here / "components", *target, base);
        // Read after the added components, so the fields may be meant for one of them.
        auto f = change.find("fields");
        if (f == change.end()) continue;
        if (!f->is_object()) {
            errors_.add(here / "fields", "expected an object of component types to fields");
            continue;
        }
        for (auto& [typeName, fields] : f->items()) {
            ComponentDesc* comp = nullptr;
            // The type name must match exactly, where a reference would also accept a derived
            // type. Of several components with the same type the first is taken, so the prefab's
            // own comes before an added one.
            for (auto& c : target->components)
                if (c.type->name() == typeName) {
                    comp = &c;
                    break;
                }
            if (!comp) {
                errors_.add(here / "fields" / typeName, "no " + typeName + " on that object");
                continue;
            }
            // A reference in an override resolves from the file that contains the override.
            readFields(fields, here / "fields" / typeName, *comp, base);
        }
    }
}

void SceneExpander::readGrid(const json& g, const Where& at, NodeDesc& node, Nesting nesting) {
    if (!g.is_object()) {
        errors_.add(at, "expected {\"prefab\", \"count\": [x, z], \"spacing\": [dx, dz]}");
        return;
    }
    errors_.allowKeys(g, at, {"prefab", "count", "spacing"});
    auto count = g.find("count");
    auto spacing = g.find("spacing");
    // The parser stores whole numbers without a minus sign as unsigned, so both -1 and 2.0 are
    // refused.
    if (count == g.end() || !count->is_array() || count->size() != 2 ||
        !(*count)[0].is_number_unsigned() || !(*count)[1].is_number_unsigned()) {
        errors_.add(at / "count", "expected [columns, rows], two whole numbers of 0 or more");
        return;
    }
    if (spacing == g.end() || !isNumbers(*spacing, 2)) {
        errors_.add(at / "spacing", "expected [dx, dz], two numbers");
        return;
    }
    auto prefab = g.find("prefab");
    if (prefab == g.end()) {
        errors_.add(at / "prefab", "expected a prefab name");
        return;
    }
    const uint64_t cols = (*count)[0].get<uint64_t>(), rows = (*count)[1].get<uint64_t>();
    if (cols * rows > SceneLoader::kMaxObjects || (rows && cols > SceneLoader::kMaxObjects)) {
        errors_.add(at / "count",
                    "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
        return;
    }
    const float dx = (*spacing)[0].get<float>(), dz = (*spacing)[1].get<float>();
    ++nesting.depth;  // the cells are children
    node.children.reserve(node.children.size() + cols * rows);
    // Cells go row by row, x running fastest. With a count of 0 in either direction there are no
    // cells and the prefab is not even opened.
    for (uint64_t z = 0; z < rows; ++z)
        for (uint64_t x = 0; x < cols; ++x) {
            // Each cell is an instance of its own, so references inside the prefab stay within
            // their cell.
            auto cell = instantiatePrefab(*prefab, at / "prefab", nesting);
            // The other cells would fail for the same reason, so one error is enough; cells
            // already added stay.
            if (!cell) return;
            // With a prefab root "Crop" at the origin and spacing [1.5, 2], the cell x = 2, z = 1
            // becomes "Crop_2_1" at (3, 0, 2). A root with a position of its own keeps it as an
            // offset.
            cell->name += "_" + std::to_string(x) + "_" + std::to_string(z);
            cell->position += Vec3(x * dx, 0, z * dz);
            node.children.push_back(std::move(cell));
        }
}

}  // namespace fw
