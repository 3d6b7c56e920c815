/*
 * Opens a scene file both as text and as live objects, and writes changes made to the objects back
 * as small edits of that text. The constructor builds the scene, Remap ties objects and components
 * to the JSON nodes they came from, and TakeSnapshot records their state. Prepare compares the
 * live scene with the snapshot, turns the differences into JsonTextEdit calls, refuses changes it
 * cannot express, and has Verify rebuild the result for comparison. Save replaces the file, then
 * maps and snapshots again, so that later edits are measured against the text just written.
 */
#include "engine/editing/SceneFileEditor.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/platform/ReplaceFile.h"
#include "engine/reflect/JsonValues.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/ProbingReflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

// Takes the path by value, so the caller's path stays as it was and can be extended again for a
// sibling.
JsonPath Append(JsonPath path, std::initializer_list<std::string> tokens) {
    path.insert(path.end(), tokens);
    return path;
}

// Stands for a reference while a component is written, until it is known whether the field changed.
const std::string kReferenceMark = "\x01reference:";

// Returns null for a missing key. The pointer leads into node and lasts only as long as node is
// unchanged.
const json* Key(const json& node, const char* key) {
    auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

const GameObject* ParentOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Every object of a tree, parents first, each with a structural address ("/0/2", and "/0/2:1" for
// its components) that names the same place in another build of the same file.
struct SceneIndex {
    std::vector<GameObject*> objects;
    std::unordered_map<const Object*, std::string> address;

    explicit SceneIndex(const std::vector<GameObject*>& roots) {
        for (std::size_t i = 0; i < roots.size(); ++i) Add(*roots[i], "/" + std::to_string(i));
    }
    // An object goes into the list before its children, and children are taken in order. Verify
    // relies on this to pair the objects of two builds by their position in the list.
    void Add(GameObject& object, const std::string& at) {
        objects.push_back(&object);
        address[&object] = at;
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            address[&object.GetComponentAt(i)] = at + ":" + std::to_string(i);
        for (int i = 0; i < object.transform().childCount(); ++i)
            Add(object.transform().GetChild(i).gameObject(), at + "/" + std::to_string(i));
    }
    // A target inside the tree is named by its place and not by its identity, so a second build of
    // the same scene gives the same text. An asset goes by its path, and an object outside the
    // tree by its instance ID.
    json Reference(const Object& target) const {
        if (auto found = address.find(&target); found != address.end()) return found->second;
        if (auto* asset = dynamic_cast<const DataAsset*>(&target))
            return "asset:" + asset->assetPath();
        return "instance:" + std::to_string(target.GetInstanceID());
    }
};

// What an object is apart from its components and children, in comparable form.
json ObjectState(const GameObject& object) {
    Transform& transform = object.transform();
    Vector3 position = transform.localPosition();
    Quaternion rotation = transform.localRotation();
    Vector3 scale = transform.localScale();
    // The two counts make an added or removed component or child show up as a difference, even
    // though the parts themselves are compared elsewhere.
    return {{"name", object.name()},
            {"active", object.activeSelf()},
            {"layer", object.layer()},
            {"position", WriteNumbers(std::span<float>(&position[0], 3))},
            {"rotation", WriteRotation(rotation)},
            {"scale", WriteNumbers(std::span<float>(&scale[0], 3))},
            {"components", object.componentCount()},
            {"children", object.transform().childCount()}};
}

// The index has to cover the tree the component lives in; with another tree's index, references to
// scene objects would come out as instance IDs and not as places.
json ComponentState(Component& component, const SceneIndex& index) {
    JsonWriter writer([&index](const Object& target) { return index.Reference(target); });
    return {{"type", TypeRegistry::NameFor(component)},
            {"enabled", component.enabled()},
            {"fields", writer.Write(component)}};
}

// The names of an object's fields, in the order its type lists them.
class FieldNames final : public ProbingReflector {
public:
    std::vector<std::string> names;

    // Records the name and leaves the value untouched, so reflecting a live component through this
    // class does not change it.
    bool Intercept(std::string_view name, void*, const std::type_info&) override {
        names.emplace_back(name);
        return true;
    }
};

// The constructor and Verify both build through here, so the edited text is judged by the same
// loading path that opened the file.
std::vector<GameObject*> BuildScene(const AssetStore& store, const std::string& shown,
                                    const json& content) {
    return SceneFile::BuildContent(store, shown, content, SceneSystem::Current().AssetScene());
}

// With the root /game/assets, the file /game/assets/scenes/a.json is shown as scenes/a.json. For
// /game/other/a.json the relative path would start with "..", so the file is shown as it was
// given.
std::string ShownNameOf(const AssetStore& store, const std::filesystem::path& file) {
    std::error_code error;
    auto relative = std::filesystem::relative(std::filesystem::absolute(file),
                                              std::filesystem::absolute(store.root()), error);
    if (!store.root().empty() && !error && !relative.empty() && *relative.begin() != "..")
        return relative.generic_string();
    return file.generic_string();
}

// A rotation as a scene file writes it: Euler degrees when rounded ones give exactly the same
// quaternion back (what a designer writes, and what editor operations set), else the quaternion.
json RotationText(const Quaternion& rotation) {
    Vector3 degrees = EulerAngles(rotation);
    for (int axis = 0; axis < 3; ++axis) {
        // Rounds to four decimals, so 89.99999 becomes 90, then brings angles from 180 up below
        // zero: 270 becomes -90 and 180 becomes -180. The line after the wrap turns a negative
        // zero into plain 0.
        float rounded = std::round(degrees[axis] * 1e4f) / 1e4f;
        if (rounded >= 180) rounded -= 360;
        degrees[axis] = rounded == 0 ? 0.0f : rounded;
    }
    // Normalised as a transform keeps it, which is what loading the angles gives.
    const Quaternion back = Normalized(Euler(degrees));
    // The comparison is exact on purpose of the format: with a tolerance, the angles could load as
    // a slightly different quaternion, and Verify compares the reloaded rotation with the live
    // one.
    if (back.x == rotation.x && back.y == rotation.y && back.z == rotation.z &&
        back.w == rotation.w)
        return WriteNumbers(std::span<const float>(&degrees[0], 3));
    return WriteRotation(rotation);
}

json PositionText(Vector3 position) {
    return WriteNumbers(std::span<const float>(&position[0], 3));
}

// The path has to exist in content, since nothing here checks for a missing key or index. In
// arrays the token is read as a decimal index. The result refers into content and lasts only as
// long as content is unchanged.
const json& NodeAtPath(const json& content, const JsonPath& path) {
    const json* node = &content;
    for (const std::string& token : path)
        node = node->is_array() ? &(*node)[std::stoul(token)] : &(*node)[token];
    return *node;
}

// Looks for an "id" key at any depth, component entries and their fields included, so it may also
// report a key that is not an object's id.
bool HoldsId(const json& node) {
    if (node.is_object() && node.contains("id")) return true;
    if (node.is_structured())
        for (const json& element : node)
            if (HoldsId(element)) return true;
    return false;
}

} // namespace

SceneFileEditor::SceneFileEditor(const AssetStore& store, std::filesystem::path file)
    : _store(store), _file(std::move(file)), _shown(ShownNameOf(store, _file)) {
    _text = ReadTextFile(_file, _shown);
    _content = ParseJsonText(_text, _shown);

    for (GameObject* root : BuildScene(store, _shown, _content)) _roots.emplace_back(root);
    // The destructor does not run when a constructor throws, so the objects already built have to
    // be destroyed here.
    try {
        Remap();
        TakeSnapshot();
    } catch (...) {
        for (auto& root : _roots) DestroyImmediate(*root);
        throw;
    }
}

SceneFileEditor::~SceneFileEditor() {
    // The caller may have destroyed some roots during editing, so each one is checked first.
    for (auto& root : _roots)
        if (root.IsAlive()) DestroyImmediate(*root);
}

// Rebuilds the lookup tables from _content, pairing root i with entry i of "objects". It may run
// only while the live scene and _content describe the same objects in the same order, as after
// loading or saving.
void SceneFileEditor::Remap() {
    _nodes.clear();
    _fromTemplate.clear();
    _entries.clear();
    _ids.clear();
    _idOf.clear();
    const json& objects = _content["objects"];
    for (std::size_t i = 0; i < _roots.size(); ++i)
        Map(objects[i], {"objects", std::to_string(i)}, *_roots[i]);
}

// A node's own components and children come after those of its element template, if any.
void SceneFileEditor::Map(const json& node, const JsonPath& path, GameObject& object) {
    Node& mapped = _nodes[&object];
    mapped = Node{};
    mapped.path = path;
    // idAfter and poseAfter name the member after which a new "id" or pose is inserted. For a node
    // with "name", "template" and "layer", a new id goes after "name" and a new position after
    // "layer", the last key of that list the node has.
    mapped.idAfter = Key(node, "name") ? "name" : Key(node, "template") ? "template" : "";
    for (const char* key : {"name", "template", "id", "active", "layer"})
        if (Key(node, key)) mapped.poseAfter = key;
    mapped.hasPosition = Key(node, "position") != nullptr;
    mapped.hasChildren = Key(node, "children") != nullptr;
    mapped.ownChildren = mapped.hasChildren ? Key(node, "children")->size() : 0;
    if (const json* id = Key(node, "id")) {
        // Ids are gathered from the nodes of the whole file, so that SceneReference can pick a new
        // one that none of them uses.
        _ids.insert(id->get<std::string>());
        _idOf[&object] = id->get<std::string>();
    }
    const json* components = Key(node, "components");
    // The checks below allow for one component more than the node lists: the one at index 0, which
    // the comparing loops skip as well.
    const std::size_t listed = components ? components->size() : 0;
    const json* children = Key(node, "children");
    const std::size_t own = children ? children->size() : 0;
    const std::size_t count = std::size_t(object.transform().childCount());
    // Only an element template adds parts the node does not list; anything else would make the
    // edits land on the wrong entries.
    if (object.componentCount() < listed + 1 || count < own ||
        (!Key(node, "template") && (object.componentCount() != listed + 1 || count != own)))
        throw InvalidOperationException(
            _shown + ": " + Describe(object) +
            " was built with parts its node does not list; the file cannot be edited.");
    // Listed components are the last ones on the object. With 4 components and 1 listed, entry 0
    // belongs to index 3, and indices 1 and 2 stay without an entry, which later marks them as
    // coming from the template.
    for (std::size_t i = 0; i < listed; ++i) {
        Entry& entry = _entries[&object.GetComponentAt(object.componentCount() - listed + i)];
        entry.path = Append(path, {"components", std::to_string(i)});
        for (const auto& [key, value] : (*components)[i].items()) entry.keys.push_back(key);
    }
    if (const json* templatePath = Key(node, "template")) {
        _fromTemplate[&object] = templatePath->get<std::string>();
        // The first count - own children came from the template and have no node in this file.
        // They are marked with their whole subtree, so that a change to them can be refused with
        // the template's name.
        for (std::size_t i = 0; i + own < count; ++i)
            MarkFromTemplate(object.transform().GetChild(int(i)).gameObject(),
                             templatePath->get<std::string>());
    }
    // The node's own children are the last ones: with 5 children and 2 of them listed, entry 0 is
    // child 3 and entry 1 is child 4.
    for (std::size_t i = 0; i < own; ++i)
        Map((*children)[i], Append(path, {"children", std::to_string(i)}),
            object.transform().GetChild(int(count - own + i)).gameObject());
}

void SceneFileEditor::MarkFromTemplate(GameObject& object, const std::string& templatePath) {
    _fromTemplate[&object] = templatePath;
    for (int i = 0; i < object.transform().childCount(); ++i)
        MarkFromTemplate(object.transform().GetChild(i).gameObject(), templatePath);
}

// Goes through the snapshot, so a copy made by AddCopy is not listed until Save has taken a new
// one.
std::vector<GameObject*> SceneFileEditor::Objects() const {
    std::vector<GameObject*> objects;
    for (const Tracked& tracked : _tracked)
        if (tracked.object.IsAlive()) objects.push_back(tracked.object.Get());
    return objects;
}

// A plain name matches objects at any depth, by way of Objects. With a slash, the part before the
// first one has to name a root and the rest is looked up below it: "Room/Desk/Lamp" searches
// "Desk/Lamp" under each root named Room and gives at most one object per root.
std::vector<GameObject*> SceneFileEditor::FindObjects(std::string_view pathOrName) const {
    std::vector<GameObject*> found;
    const auto slash = pathOrName.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* object : Objects())
            if (object->name() == pathOrName) found.push_back(object);
        return found;
    }
    for (const auto& root : _roots) {
        if (!root.IsAlive() || root->name() != pathOrName.substr(0, slash)) continue;
        if (Transform* child = root->transform().Find(pathOrName.substr(slash + 1)))
            found.push_back(&child->gameObject());
    }
    return found;
}

std::string SceneFileEditor::Describe(const GameObject& object) const {
    return "\"" + HierarchyPath(object) + "\"";
}

std::vector<GameObject*> SceneFileEditor::RootPointers() const {
    std::vector<GameObject*> roots;
    for (const auto& root : _roots)
        if (root.IsAlive()) roots.push_back(root.Get());
    return roots;
}

// Sets the baseline that Prepare compares against. It reads _nodes, so Remap has to run first. The
// raw pointers kept in each Tracked serve as lookup keys after the object is gone, when they must
// not be followed; the Ref tells whether it still lives.
void SceneFileEditor::TakeSnapshot() {
    SceneIndex index(RootPointers());
    _before.clear();
    _tracked.clear();
    for (GameObject* object : index.objects) {
        Tracked& tracked = _tracked.emplace_back();
        tracked.object = Ref<GameObject>(object);
        tracked.key = object;
        tracked.objectKey = object;
        tracked.parent = ParentOf(*object);
        tracked.described = Describe(*object);
        if (auto node = _nodes.find(object); node != _nodes.end()) {
            tracked.nodePath = node->second.path;
            tracked.hasOwnNode = true;
        }
        _before[object] = ObjectState(*object);
        for (std::size_t i = 0; i < object->componentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            tracked.components.emplace_back(&component, &component);
            // Component 0 gets no state here, and Prepare and Verify start at index 1 to match.
            // The pose is held in ObjectState.
            if (i > 0) _before[&component] = ComponentState(component, index);
        }
    }
}

// Returns the text by which the file refers to target: an asset's path, or its GUID when the path
// is empty, and for scene objects an id with a path of names below it. It may add an "id" member
// through edit, so it is called only for fields that are being written.
json SceneFileEditor::SceneReference(const Object& target, JsonTextEdit& edit,
                                     Edited& edited) const {
    if (auto* asset = dynamic_cast<const DataAsset*>(&target))
        return asset->assetPath().empty() ? asset->assetGuid() : asset->assetPath();
    const GameObject* object = dynamic_cast<const GameObject*>(&target);
    if (auto* component = dynamic_cast<const Component*>(&target))
        object = &component->gameObject();
    // A reference to a component is written as one to its object. Objects missing from the
    // snapshot are refused, which includes copies made since the last save.
    if (!object || !_before.contains(object))
        throw InvalidOperationException(_shown + ": cannot refer to " + target.ToString() +
                                        " from the scene file: it is not part of the scene.");
    // A path of names is used only if looking it up leads back to the very same object. Where
    // siblings share a name, the lookup may end at another one.
    auto reaches = [object](const GameObject& from, const std::string& below) {
        return below.empty() ? &from == object
                             : from.transform().Find(below) == &object->transform();
    };
    auto text = [](const std::string& id, const std::string& below) {
        return "#" + id + (below.empty() ? "" : "/" + below);
    };
    // Ids given earlier in the same Prepare count too, so several references to one object share a
    // single new id.
    auto idOf = [&](const GameObject& from) -> const std::string* {
        if (auto found = _idOf.find(&from); found != _idOf.end()) return &found->second;
        for (const auto& [id, owner] : edited.newIds)
            if (owner == &from) return &id;
        return nullptr;
    };
    // Walks up from the object and collects the names passed on the way. For a Lamp below a Desk
    // in an object with the id "room", the result is "#room/Desk/Lamp"; an object with its own id
    // gives just "#" and that id.
    std::string below;
    for (const GameObject* at = object; at; at = ParentOf(*at)) {
        if (const std::string* id = idOf(*at); id && reaches(*at, below)) return text(*id, below);
        below = at->name() + (below.empty() ? "" : "/" + below);
    }
    // No id leads there: the nearest object written in the file gets one.
    below.clear();
    for (const GameObject* at = object; at; at = ParentOf(*at)) {
        if (auto node = _nodes.find(at); node != _nodes.end()) {
            if (!reaches(*at, below)) break;
            std::string base;
            // "#" and "/" have a meaning in the reference text, so a name like "Door/Left" gives
            // the id "Door_Left".
            for (char c : at->name()) base += (c == '/' || c == '#') ? '_' : c;
            if (base.empty()) base = "object";
            // If "Door" is taken, "Door-2" is tried next, then "Door-3". Both the file's ids and
            // those given during this run are checked.
            std::string id = base;
            for (int n = 2; _ids.contains(id) || edited.newIds.contains(id); ++n)
                id = base + "-" + std::to_string(n);
            edit.Set(Append(node->second.path, {"id"}), id, node->second.idAfter);
            edited.newIds[id] = at;
            return text(id, below);
        }
        below = at->name() + (below.empty() ? "" : "/" + below);
    }
    throw InvalidOperationException(
        _shown + ": cannot refer to " + Describe(*object) +
        " from the scene file: objects on its path share a name, so no path of names leads to it.");
}

// The refusals below come before Instantiate, so a copy that cannot be written leaves the live
// scene as it was.
GameObject& SceneFileEditor::AddCopy(const GameObject& original, Transform& parent) {
    GameObject& holder = parent.gameObject();
    if (!_nodes.contains(&holder) || !_before.contains(&holder))
        throw InvalidOperationException(_shown + ": cannot add a copy under " + Describe(holder) +
                                        ": the file does not write that object itself (it comes "
                                        "from an element template).");
    // Walks up from the new parent; meeting the original there means the copy would be placed
    // inside what it copies.
    for (const Transform* at = &parent; at; at = at->parent())
        if (at == &original.transform())
            throw InvalidOperationException(_shown + ": cannot copy " + Describe(original) +
                                            " into itself.");
    Copy copy;
    copy.baseName = original.name();
    copy.baseScale = original.transform().localScale();
    // An element template is written as a reference to its path, while an object of the scene has
    // its JSON node duplicated. That node comes from the text as last loaded or saved, without
    // edits made to the original since then.
    if (const std::string* templatePath = _store.PathOf(original)) {
        copy.node = {{"template", *templatePath}};
    } else if (auto node = _nodes.find(&original);
               node != _nodes.end() && _before.contains(&original)) {
        copy.node = NodeAtPath(_content, node->second.path);
        // Ids have to stay unique in the file. The copied node can simply drop its own, but an id
        // further inside may be the target of references there, so such a copy is refused.
        copy.node.erase("id");
        if (HoldsId(copy.node))
            throw InvalidOperationException(
                _shown + ": cannot copy " + Describe(original) +
                ": objects inside it have ids, which a copy would repeat.");
    } else {
        throw InvalidOperationException(_shown + ": cannot write a copy of " + original.ToString() +
                                        ": it is neither an element template nor an object the "
                                        "file writes.");
    }
    GameObject& made = Instantiate(original, &parent);
    copy.object = Ref<GameObject>(&made);
    _copies.push_back(std::move(copy));
    return made;
}

// Runs when the text is made and not when the copy is, so a pose, name or scale set on the copy in
// between is written. Position and rotation are written even if unchanged; name and scale only
// when they differ from the original's.
json SceneFileEditor::NodeOfCopy(const Copy& copy) const {
    const Transform& transform = copy.object->transform();
    json node = copy.node;
    if (copy.object->name() != copy.baseName) node["name"] = copy.object->name();
    node["position"] = PositionText(transform.localPosition());
    node["rotation"] = RotationText(transform.localRotation());
    if (transform.localScale() != copy.baseScale)
        node["scale"] = PositionText(transform.localScale());
    return node;
}

// A new object may be given the address of a destroyed one and would then be found under the old
// entries, so those are dropped before any lookup. The Tracked records stay, because Prepare still
// needs them to remove the nodes.
void SceneFileEditor::ForgetDestroyed() {
    for (const Tracked& tracked : _tracked) {
        if (tracked.object.IsAlive()) continue;
        _nodes.erase(tracked.key);
        _fromTemplate.erase(tracked.key);
        _idOf.erase(tracked.key);
        _before.erase(tracked.objectKey);
        for (const auto& [component, object] : tracked.components) {
            _entries.erase(component);
            _before.erase(object);
        }
    }
}

// Works on a fresh JsonTextEdit and leaves _text, _content and the snapshot alone, so it can run
// again after a refusal or a preview and starts from the same baseline.
SceneFileEditor::Edited SceneFileEditor::Prepare() {
    ForgetDestroyed();
    Edited edited;
    JsonTextEdit edit(_text);

    // Destroyed objects: the topmost of each destroyed tree loses its node.
    std::unordered_set<const GameObject*> destroyed;
    // Collected in full before the next loop, which has to know whether an object's parent is gone
    // as well.
    for (const Tracked& tracked : _tracked)
        if (!tracked.object.IsAlive()) destroyed.insert(tracked.key);
    std::unordered_map<const GameObject*, int> lostChildren;
    for (const Tracked& tracked : _tracked) {
        // When a Desk and the Lamp below it are both gone, only the Desk's node is removed, since
        // the Lamp's lies inside it. Two removals, one within the other, would cut overlapping
        // text.
        if (tracked.object.IsAlive() || (tracked.parent && destroyed.contains(tracked.parent)))
            continue;
        if (!tracked.hasOwnNode)
            throw InvalidOperationException(
                _shown + ": " + tracked.described +
                " was destroyed, but it comes from an element template; removing it is not "
                "written back.");
        edit.Remove(tracked.nodePath);
        ++edited.objects;
        // Counted so that the check of child counts below does not take a removal for an
        // unsupported change.
        if (tracked.parent) ++lostChildren[tracked.parent];
    }

    // Copies made by AddCopy, with everything inside them.
    std::unordered_set<const GameObject*> copied;
    // Grouped by the parent each copy has now, so that all copies for one parent are written in
    // one call: two Set calls for the same "children" key would clash.
    std::unordered_map<const GameObject*, std::vector<const Copy*>> copiesUnder;
    std::function<void(const GameObject&)> markCopied = [&](const GameObject& object) {
        copied.insert(&object);
        for (int i = 0; i < object.transform().childCount(); ++i)
            markCopied(object.transform().GetChild(i).gameObject());
    };
    for (const Copy& copy : _copies) {
        if (!copy.object.IsAlive()) continue; // destroyed again: nothing to write
        markCopied(*copy.object);
        copiesUnder[ParentOf(*copy.object)].push_back(&copy);
    }

    SceneIndex index(RootPointers());
    // An object that is neither in the snapshot nor inside a copy has no node and no recipe for
    // one, so the whole edit is refused instead of leaving it out.
    for (GameObject* object : index.objects)
        if (!copied.contains(object) && !_before.contains(object))
            throw InvalidOperationException(_shown + ": " + Describe(*object) +
                                            " was added other than as a copy of the tool; it "
                                            "cannot be written back.");
    for (GameObject* object : index.objects) {
        if (copied.contains(object)) continue;
        json was = _before.at(object);
        json now = ObjectState(*object);
        const auto added = copiesUnder.find(object);
        // With 4 children in the snapshot, 1 destroyed and 2 copies added, 5 are expected. Another
        // number means that children were moved or added in some other way.
        const int expectedChildren = was["children"].get<int>() - lostChildren[object] +
                                     int(added == copiesUnder.end() ? 0 : added->second.size());
        const bool moved = was["position"] != now["position"];
        const bool turned = was["rotation"] != now["rotation"];
        // Position, rotation and the child count are handled on their own, so they are taken out
        // first; whatever still differs is a change that cannot be written back.
        for (json* state : {&was, &now})
            for (const char* key : {"position", "rotation", "children"}) state->erase(key);
        if (was != now || object->transform().childCount() != expectedChildren)
            throw InvalidOperationException(_shown + ": " + Describe(*object) +
                                            " changed its name, activity, layer, scale, "
                                            "components or children; only component fields, "
                                            "poses, removals and the tool's copies are written "
                                            "back.");
        if (!moved && !turned) continue;
        ++edited.objects;
        auto node = _nodes.find(object);
        if (node == _nodes.end())
            throw InvalidOperationException(
                _shown + ": " + Describe(*object) +
                " moved, but it comes from an element template; only objects the file writes "
                "can be moved.");
        const Transform& transform = object->transform();
        if (moved)
            edit.Set(Append(node->second.path, {"position"}),
                     PositionText(transform.localPosition()), node->second.poseAfter);
        if (turned)
            edit.Set(Append(node->second.path, {"rotation"}),
                     RotationText(transform.localRotation()),
                     moved || node->second.hasPosition ? "position" : node->second.poseAfter);
    }

    for (const auto& [parent, copies] : copiesUnder) {
        const Node& node = _nodes.at(parent);
        std::vector<json> written;
        for (const Copy* copy : copies) written.push_back(NodeOfCopy(*copy));
        edited.objects += written.size();
        const JsonPath children = Append(node.path, {"children"});
        // An existing list with elements keeps their text and gets the copies at its end.
        // Otherwise Set writes the list as a whole, adding the key if it is missing or replacing
        // an empty list.
        if (node.hasChildren && node.ownChildren > 0)
            edit.Append(children, written);
        else
            edit.Set(children, json(written));
    }

    for (GameObject* object : index.objects) {
        if (copied.contains(object)) continue;
        for (std::size_t i = 1; i < object->componentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            const json& before = _before.at(&component);
            json now = ComponentState(component, index);
            // References are compared by their place in the tree, so a target that keeps its place
            // causes no edit.
            if (now == before) continue;
            auto entry = _entries.find(&component);
            // A component without an entry is not listed in the file, so there is no node that
            // could take the change.
            if (entry == _entries.end()) {
                auto owner = _fromTemplate.find(object);
                throw InvalidOperationException(
                    _shown + ": the " + TypeRegistry::NameFor(component) + " of " +
                    Describe(*object) + " changed, but it comes from the element template \"" +
                    (owner == _fromTemplate.end() ? std::string("?") : owner->second) +
                    "\"; change the template instead.");
            }
            // References are written as the loader reads them only in the fields that changed, so
            // an unchanged field never gives its target a new id.
            std::vector<const Object*> targets;
            // Writes a numbered mark for each reference and remembers its target at that number:
            // the second one becomes the mark followed by 1, which resolve looks up as targets[1].
            // SceneReference is thus put off, since it may add an id to the file.
            JsonWriter writer([&targets](const Object& target) {
                targets.push_back(&target);
                return json(kReferenceMark + std::to_string(targets.size() - 1));
            });
            json fields = writer.Write(component);
            std::function<void(json&)> resolve = [&](json& value) {
                if (value.is_structured())
                    for (auto& element : value) resolve(element);
                else if (value.is_string() &&
                         value.get_ref<const std::string&>().starts_with(kReferenceMark))
                    value = SceneReference(*targets.at(std::stoul(value.get<std::string>().substr(
                                               kReferenceMark.size()))),
                                           edit, edited);
            };
            // A field the file did not list yet goes after the nearest earlier one it lists, so
            // the entry keeps the order of the type's fields.
            const std::vector<std::string>& written = entry->second.keys;
            auto listed = [&written](const std::string& key) {
                return std::find(written.begin(), written.end(), key) != written.end();
            };
            // If the type lists a, b and c, the file has a and c, and b changed, then b is
            // inserted after a. With no earlier field in the file it goes after "type".
            std::string anchor = "type";
            FieldNames order;
            component.Reflect(order);
            for (const std::string& key : order.names) {
                if (listed(key)) anchor = key;
                // The compared values come from ComponentState, while the written one comes from
                // fields, where references are still marks.
                if (before.at("fields").at(key) == now.at("fields").at(key)) continue;
                json value = fields.at(key);
                resolve(value);
                edit.Set(Append(entry->second.path, {key}), value, anchor);
            }
            // The enabled flag is not one of the reflected fields in this comparison, so it is
            // written separately.
            if (before.at("enabled") != now.at("enabled"))
                edit.Set(Append(entry->second.path, {"enabled"}), component.enabled(), "type");
            ++edited.components;
        }
    }
    // Without an edit the original text is returned byte for byte, and there is nothing to build
    // and compare.
    if (edit.Empty()) {
        edited.text = _text;
        return edited;
    }
    JsonTextEdit::Layout layout;
    layout.indent = edit.DetectIndent();
    std::string difference;
    // Short float texts read back as the same floats; a double field that holds a float value
    // would not, which the check finds, and then every number is written in full.
    for (bool shortFloats : {true, false}) {
        layout.shortFloats = shortFloats;
        // Result does not change edit, so the second pass writes the same recorded changes with
        // the other number format.
        edited.text = edit.Result(layout);
        difference = Verify(edited.text);
        if (difference.empty()) return edited;
    }
    throw InvalidOperationException(_shown + ": the edited scene would not load back the same (" +
                                    difference + "); nothing was written.");
}

// Builds the text again and compares every object and component with the edited scene; returns
// the first difference, empty when there is none.
std::string SceneFileEditor::Verify(const std::string& text) const {
    std::vector<GameObject*> built;
    try {
        // Text that fails to parse or load counts as a difference, with the error's message as its
        // description, so that Prepare can still try its second number format.
        built = BuildScene(_store, _shown, json::parse(text));
    } catch (const std::exception& error) {
        return error.what();
    }
    // Destroys the rebuilt scene on each of the returns below, so a comparison leaves no second
    // set of objects behind.
    struct Cleanup {
        std::vector<GameObject*>& roots;
        ~Cleanup() {
            for (GameObject* root : roots) DestroyImmediate(*root);
        }
    } cleanup{built};
    // Each scene gets an index of its own, and references are compared as places within their own
    // tree.
    SceneIndex expected(RootPointers()), actual(built);
    if (expected.objects.size() != actual.objects.size()) return "the number of objects differs";
    for (std::size_t i = 0; i < expected.objects.size(); ++i) {
        GameObject& a = *expected.objects[i];
        GameObject& b = *actual.objects[i];
        if (ObjectState(a) != ObjectState(b)) return Describe(a);
        // The states compared above include the component count, so index c is valid for b as
        // well.
        for (std::size_t c = 1; c < a.componentCount(); ++c)
            if (ComponentState(a.GetComponentAt(c), expected) !=
                ComponentState(b.GetComponentAt(c), actual))
                return "the " + TypeRegistry::NameFor(a.GetComponentAt(c)) + " of " + Describe(a);
    }
    return {};
}

// Gives the text that Save would write without touching the file or the snapshot; a change that
// cannot be written throws here too.
std::string SceneFileEditor::EditedText() { return Prepare().text; }

std::size_t SceneFileEditor::Save() {
    Edited edited = Prepare();
    // Equal text means the file is left alone, and the maps and the snapshot still fit it.
    if (edited.text == _text) return edited.components + edited.objects;
    // The members change only after the file is replaced. If this fails, the live edits and the
    // old baseline are both still there, and Save can be called again.
    const ReplaceFileResult replaced = ReplaceFile(_file, edited.text);
    if (replaced.failure == ReplaceFileResult::Failure::Write)
        throw IOException(_shown + ": cannot write " + replaced.temporary.string());
    if (!replaced) throw IOException(_shown + ": cannot replace the file: " + replaced.detail);
    _text = std::move(edited.text);
    _content = json::parse(_text);
    // Destroyed roots have lost their entry in "objects", so they have to go before Remap pairs
    // root i with entry i again.
    std::erase_if(_roots, [](const Ref<GameObject>& root) { return !root.IsAlive(); });
    // From here on the copies have nodes of their own and are tracked like other objects; kept in
    // this list, they would be written a second time by the next Prepare.
    _copies.clear();
    // The nodes moved with the removals and copies, and new ids were given: map the text again.
    Remap();
    TakeSnapshot();
    return edited.components + edited.objects;
}

} // namespace engine
