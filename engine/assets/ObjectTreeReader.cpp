/*
 * Builds GameObject trees from JSON. BuildNode makes one object, applies its keys, adds its
 * components and recurses into its children; a node with a "template" key first builds that
 * template's tree and then lays its own content over the root. Build and BuildAll are the entries
 * and wrap the work in Undoable, which destroys the objects made if anything throws. A Place
 * carries down what depends on the position in the tree, such as parent, depth and id scope. The
 * members _path, _templateStack and _made follow the recursion, so a reader can do only one build
 * at a time.
 */
#include "engine/assets/ObjectTreeReader.h"

#include "engine/core/Exception.h"
#include "engine/reflect/ContentDepth.h"
#include "engine/reflect/JsonValues.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Any other key on an object is an error. "template" is listed because ApplyObjectKeys also runs
// on the node that places a template.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",     "id",    "active",     "layer",    "position",
    "rotation", "scale", "components", "children", "template"};
// AddComponents reads these itself and passes the set to JsonReader as keys that are not fields.
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled"};

[[noreturn]] void Fail(const std::string& file, const std::string& object, const std::string& field,
                       const std::string& problem) {
    throw AssetException(file, object, field, problem);
}

const json* Key(const json& node, const char* key) {
    auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

// Adds "/name" (just the name at the top) to a hierarchy path for the scope's life.
class PathSegment {
public:
    // The length is taken before the append. With "Canvas" on the path, adding "Panel" gives
    // "Canvas/Panel" and the destructor cuts back to 6 characters, which also works for a name
    // that contains a slash.
    PathSegment(std::string& path, std::string_view name) : _path(path), _length(path.size()) {
        if (!path.empty()) path += '/';
        path += name;
    }
    ~PathSegment() { _path.resize(_length); }
    PathSegment(const PathSegment&) = delete;
    PathSegment& operator=(const PathSegment&) = delete;

private:
    std::string& _path;
    std::size_t _length;
};

// Starts a hierarchy path afresh for the scope's life and puts the old one back after.
class PathRestart {
public:
    // The exchange takes the old text and leaves the path empty; the destructor puts it back even
    // when an error unwinds the build.
    explicit PathRestart(std::string& path) : _path(path), _saved(std::exchange(path, {})) {}
    ~PathRestart() { _path = std::move(_saved); }
    PathRestart(const PathRestart&) = delete;
    PathRestart& operator=(const PathRestart&) = delete;

private:
    std::string& _path;
    std::string _saved;
};

} // namespace

ObjectTreeReader::ObjectTreeReader(AssetReferences& references, TemplateSource templates)
    : _references(references), _templates(std::move(templates)) {}

// Gives each built template its own id scope, such as "a.template.json@1" and then
// "a.template.json@2", so equal ids in two copies stay apart. The counter is shared by all
// readers.
std::string ObjectTreeReader::NewScope(const std::string& file) {
    static std::atomic<unsigned> counter{0};
    return file + "@" + std::to_string(++counter);
}

// Must not be nested: an inner call would clear _made, and the outer call could no longer undo its
// objects. That is why BuildTemplateInstance calls BuildNode and not Build.
template <class Work> auto ObjectTreeReader::Undoable(Work&& work) {
    _made.clear();
    try {
        return work();
    } catch (...) {
        // Children go with their parents, so only the objects still alive are destroyed.
        for (auto made = _made.rbegin(); made != _made.rend(); ++made)
            if (made->IsAlive()) DestroyImmediate(**made);
        _made.clear();
        throw;
    }
}

std::vector<GameObject*> ObjectTreeReader::BuildAll(const std::string& file, const json& objects,
                                                    Scene scene, Transform* parent) {
    if (!objects.is_array())
        Fail(file, "", "objects", "expected an array, found " + DescribeJson(objects));
    return Undoable([&] {
        std::vector<GameObject*> roots;
        // The file name is the id scope here, so all trees of the list share one set of ids. Roots
        // start at depth 1.
        Place place{file, file, scene, parent, 1, false};
        for (std::size_t i = 0; i < objects.size(); ++i)
            roots.push_back(&BuildNode(place, objects[i], "objects[" + std::to_string(i) + "]"));
        return roots;
    });
}

GameObject& ObjectTreeReader::Build(const std::string& file, const json& node, Scene scene,
                                    Transform* parent) {
    // Undoable returns by plain auto, which drops references, so the work hands back a pointer to
    // the object.
    return *Undoable([&] {
        std::string scope = NewScope(file);
        Place place{file, scope, scene, parent, 1, false};
        return &BuildNode(place, node, "root");
    });
}

// Runs before the node's own name is on _path. For a child that path is still its parent's, so the
// label is appended; a root is known by its label alone, such as "objects[0]".
std::string ObjectTreeReader::Where(const Place& place, std::string_view label) const {
    return place.child ? _path + "/" + std::string(label) : std::string(label);
}

std::string ObjectTreeReader::NameOf(const Place& place, const json& node, std::string_view label,
                                     std::string fallback) const {
    // Has to come before the label is used: AddChildren labels a nameless child "GameObject", but
    // a nameless template placement must keep the name of the template's root.
    if (!Key(node, "name")) return fallback;
    if (place.child) return std::string(label);
    return StringKey(place.file, std::string(label), node, "name", std::move(fallback));
}

GameObject& ObjectTreeReader::BuildNode(const Place& place, const json& node,
                                        std::string_view label) {
    if (!node.is_object())
        Fail(place.file, Where(place, label), "",
             "expected an object, found " + DescribeJson(node));
    if (Key(node, "template")) return BuildTemplateInstance(place, node, label);

    std::string name = NameOf(place, node, label, "GameObject");
    GameObject& object = place.parent ? GameObject::Create(name, *place.parent)
                                      : GameObject::Create(name, place.scene);
    // Noted before any step below can throw, so Undoable can find the object.
    _made.emplace_back(&object);
    PathSegment segment(_path, name);
    ApplyObjectKeys(place, object, node);
    AddComponents(place, object, node);
    AddChildren(place, object, node);
    return object;
}

GameObject& ObjectTreeReader::BuildTemplateInstance(const Place& place, const json& node,
                                                    std::string_view label) {
    std::string templatePath = StringKey(place.file, Where(place, label), node, "template", "");
    // A reader may have been given no template source; every template path then counts as unknown.
    const json* content = _templates ? _templates(templatePath) : nullptr;
    if (!content)
        Fail(place.file, Where(place, label), "template",
             "no element template has the path \"" + templatePath + "\"");
    // The depth limit does not stop a template whose root places itself, because the root takes
    // the depth of the node that places it. The stack lists the templates being expanded: if the
    // root of A places A, the next round finds A here and fails.
    if (std::find(_templateStack.begin(), _templateStack.end(), templatePath) !=
        _templateStack.end())
        Fail(place.file, Where(place, label), "template",
             "the element template \"" + templatePath + "\" contains itself");

    GameObject* root = nullptr;
    {
        // Inside the template, messages name its file and paths start at its root.
        PathRestart restart(_path);
        _templateStack.push_back(templatePath);
        std::string scope = NewScope(templatePath);
        // The template's root goes where the node itself would go, with the same scene, parent and
        // depth. Only the file and id scope change, which keeps ids inside the template apart from
        // those of the placing file.
        Place inner{templatePath, scope, place.scene, place.parent, place.depth, false};
        root = &BuildNode(inner, *content, "root");
        _templateStack.pop_back();
    }

    std::string name = NameOf(place, node, label, root->name());
    if (name != root->name()) root->SetName(name);
    PathSegment segment(_path, name);
    // The node's own content goes over the finished template root: a position it gives replaces
    // the template's, a missing one leaves it, and components and children are added after those
    // of the template. The outer place is used, so messages and ids belong to the placing file.
    ApplyObjectKeys(place, *root, node);
    AddComponents(place, *root, node);
    AddChildren(place, *root, node);
    return *root;
}

void ObjectTreeReader::ApplyObjectKeys(const Place& place, GameObject& object, const json& node) {
    const std::string& where = _path;
    for (const auto& [key, value] : node.items())
        if (!kObjectKeys.contains(key)) Fail(place.file, where, key, "no such key of an object");

    if (const json* id = Key(node, "id")) {
        if (!id->is_string() || id->get<std::string>().empty())
            Fail(place.file, where, "id",
                 "expected a non-empty string, found " + DescribeJson(*id));
        _references.AddLocal(place.scope, id->get<std::string>(), object);
    }
    Transform& transform = object.transform();
    auto vector = [&](const char* key, void (Transform::*set)(Vector3)) {
        const json* value = Key(node, key);
        if (!value) return;
        Vector3 read;
        // Fills three floats from the address of read[0], so Vector3 has to hold its components
        // side by side.
        if (!ReadNumbers(*value, std::span<float>(&read[0], 3)))
            Fail(place.file, where, key,
                 "expected an array of 3 numbers, found " + DescribeJson(*value));
        (transform.*set)(read);
    };
    vector("position", &Transform::SetLocalPosition);
    if (const json* value = Key(node, "rotation")) {
        Quaternion rotation;
        if (!ReadRotation(*value, rotation))
            Fail(place.file, where, "rotation",
                 "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], found " +
                     DescribeJson(*value));
        transform.SetLocalRotation(rotation);
    }
    vector("scale", &Transform::SetLocalScale);
    if (const json* value = Key(node, "layer")) {
        // Stays -1 for a value that is neither an integer nor a string, so 2.5 and true fail the
        // range test below just as 32 does.
        int layer = -1;
        if (value->is_number_integer()) layer = value->get<int>();
        if (value->is_string()) layer = LayerMask::NameToLayer(value->get<std::string>());
        if (layer < 0 || layer > 31)
            Fail(place.file, where, "layer",
                 "expected a layer name or a number from 0 to 31, found " + value->dump());
        object.SetLayer(layer);
    }
    if (const json* value = Key(node, "active")) {
        if (!value->is_boolean())
            Fail(place.file, where, "active",
                 "expected true or false, found " + DescribeJson(*value));
        object.SetActive(value->get<bool>());
    }
}

void ObjectTreeReader::AddComponents(const Place& place, GameObject& object, const json& node) {
    const json* components = Key(node, "components");
    if (!components) return;
    // Component messages give the object's name rather than its path, with the slot as the field,
    // such as "components[2].type".
    std::string where = object.name();
    if (!components->is_array())
        Fail(place.file, where, "components",
             "expected an array, found " + DescribeJson(*components));
    for (std::size_t i = 0; i < components->size(); ++i) {
        const json& entry = (*components)[i];
        std::string slot = "components[" + std::to_string(i) + "]";
        if (!entry.is_object())
            Fail(place.file, where, slot, "expected an object, found " + DescribeJson(entry));
        std::string typeName = StringKey(place.file, where, entry, "type", "");
        const TypeInfo* type = TypeRegistry::FindByName(typeName);
        if (!type) Fail(place.file, where, slot + ".type", "unknown type \"" + typeName + "\"");
        if (!type->IsA(typeid(Component)))
            Fail(place.file, where, slot + ".type", "\"" + typeName + "\" is not a component type");
        if (type->IsA(typeid(Transform)))
            Fail(place.file, where, slot + ".type",
                 "every object has its Transform; give \"position\", \"rotation\" and \"scale\" on "
                 "the object");
        if (type->IsAbstract())
            Fail(place.file, where, slot + ".type", "\"" + typeName + "\" is abstract");

        auto created = type->factory();
        // The IsA test above is what this cast relies on. AddComponent then takes over the
        // ownership that created gives up.
        auto* raw = dynamic_cast<Component*>(created.get());
        created.release();
        Component& component = object.AddComponent(std::unique_ptr<Component>(raw));
        if (const json* enabled = Key(entry, "enabled")) {
            if (!enabled->is_boolean())
                Fail(place.file, where, slot + ".enabled",
                     "expected true or false, found " + DescribeJson(*enabled));
            component.SetEnabled(enabled->get<bool>());
        }
        // The scope of the place goes along, so ids named in a template's component fields belong
        // to that copy of the template.
        JsonReadContext context =
            _references.ContextFor(place.file, where + " (" + typeName + ")", place.scope);
        try {
            JsonReader(entry, context).Read(component, kComponentKeys);
        } catch (const AssetException&) {
            throw; // names its place already
        } catch (const Exception& error) {
            // Other engine errors gain the file and an object name such as "Panel (Image)".
            // Anything not derived from Exception passes on unchanged, and Undoable still destroys
            // the objects.
            Fail(place.file, context.objectName, "", error.what());
        }
    }
}

void ObjectTreeReader::AddChildren(const Place& place, GameObject& object, const json& node) {
    const json* children = Key(node, "children");
    if (!children) return;
    if (!children->is_array())
        Fail(place.file, _path, "children", "expected an array, found " + DescribeJson(*children));
    // An object at depth kMaxContentDepth may have an empty list but no child, which bounds the
    // recursion through BuildNode.
    if (place.depth >= kMaxContentDepth && !children->empty())
        Fail(place.file, _path, "children",
             "the objects nest deeper than " + std::to_string(kMaxContentDepth) +
                 " levels (a template's objects count from where it is placed)");
    Place below{place.file, place.scope, place.scene, &object.transform(), place.depth + 1, true};
    for (const json& child : *children) {
        // The name also serves as the label in messages. A child that is not an object gets an
        // empty one and is left for BuildNode to refuse.
        std::string name =
            child.is_object() ? StringKey(place.file, _path, child, "name", "GameObject") : "";
        BuildNode(below, child, name);
    }
}

} // namespace engine
