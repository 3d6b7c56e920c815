#include "engine/editing/SceneFileEditor.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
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
#include <functional>

namespace engine {

using nlohmann::json;

namespace {

JsonPath Append(JsonPath path, std::initializer_list<std::string> tokens) {
    path.insert(path.end(), tokens);
    return path;
}

// Stands for a reference while a component is written, until it is known whether the field changed.
const std::string kReferenceMark = "\x01reference:";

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
    void Add(GameObject& object, const std::string& at) {
        objects.push_back(&object);
        address[&object] = at;
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            address[&object.GetComponentAt(i)] = at + ":" + std::to_string(i);
        for (int i = 0; i < object.transform().childCount(); ++i)
            Add(object.transform().GetChild(i).gameObject(), at + "/" + std::to_string(i));
    }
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
    return {{"name", object.name()},
            {"active", object.activeSelf()},
            {"layer", object.layer()},
            {"position", WriteNumbers(std::span<float>(&position[0], 3))},
            {"rotation", WriteRotation(rotation)},
            {"scale", WriteNumbers(std::span<float>(&scale[0], 3))},
            {"components", object.componentCount()},
            {"children", object.transform().childCount()}};
}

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

    bool Intercept(std::string_view name, void*, const std::type_info&) override {
        names.emplace_back(name);
        return true;
    }
};

std::vector<GameObject*> BuildScene(const AssetStore& store, const std::string& shown,
                                    const json& content) {
    return SceneFile::BuildContent(store, shown, content, SceneSystem::Current().AssetScene());
}

std::string ShownNameOf(const AssetStore& store, const std::filesystem::path& file) {
    std::error_code error;
    auto relative = std::filesystem::relative(std::filesystem::absolute(file),
                                              std::filesystem::absolute(store.root()), error);
    if (!store.root().empty() && !error && !relative.empty() && *relative.begin() != "..")
        return relative.generic_string();
    return file.generic_string();
}

} // namespace

SceneFileEditor::SceneFileEditor(const AssetStore& store, std::filesystem::path file)
    : _store(store), _file(std::move(file)), _shown(ShownNameOf(store, _file)) {
    _text = ReadTextFile(_file, _shown);
    json content = ParseJsonText(_text, _shown);

    for (GameObject* root : BuildScene(store, _shown, content)) _roots.emplace_back(root);
    try {
        const json& objects = content["objects"];
        for (std::size_t i = 0; i < _roots.size(); ++i)
            Map(objects[i], {"objects", std::to_string(i)}, *_roots[i]);
        TakeSnapshot();
    } catch (...) {
        for (auto& root : _roots) DestroyImmediate(*root);
        throw;
    }
}

SceneFileEditor::~SceneFileEditor() {
    for (auto& root : _roots)
        if (root.IsAlive()) DestroyImmediate(*root);
}

// A node's own components and children come after those of its element template, if any.
void SceneFileEditor::Map(const json& node, const JsonPath& path, GameObject& object) {
    _nodes[&object] = {path, Key(node, "name") ? "name" : Key(node, "template") ? "template" : ""};
    if (const json* id = Key(node, "id")) {
        _ids.insert(id->get<std::string>());
        _idOf[&object] = id->get<std::string>();
    }
    const json* components = Key(node, "components");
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
    for (std::size_t i = 0; i < listed; ++i) {
        Entry& entry = _entries[&object.GetComponentAt(object.componentCount() - listed + i)];
        entry.path = Append(path, {"components", std::to_string(i)});
        for (const auto& [key, value] : (*components)[i].items()) entry.keys.push_back(key);
    }
    if (const json* templatePath = Key(node, "template")) {
        _fromTemplate[&object] = templatePath->get<std::string>();
        for (std::size_t i = 0; i + own < count; ++i)
            MarkFromTemplate(object.transform().GetChild(int(i)).gameObject(),
                             templatePath->get<std::string>());
    }
    for (std::size_t i = 0; i < own; ++i)
        Map((*children)[i], Append(path, {"children", std::to_string(i)}),
            object.transform().GetChild(int(count - own + i)).gameObject());
}

void SceneFileEditor::MarkFromTemplate(GameObject& object, const std::string& templatePath) {
    _fromTemplate[&object] = templatePath;
    for (int i = 0; i < object.transform().childCount(); ++i)
        MarkFromTemplate(object.transform().GetChild(i).gameObject(), templatePath);
}

std::vector<GameObject*> SceneFileEditor::Objects() const {
    std::vector<GameObject*> objects;
    for (const auto& object : _objects)
        if (object.IsAlive()) objects.push_back(object.Get());
    return objects;
}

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
    for (const auto& root : _roots) roots.push_back(root.Get());
    return roots;
}

void SceneFileEditor::TakeSnapshot() {
    SceneIndex index(RootPointers());
    _before.clear();
    _objects.clear();
    for (GameObject* object : index.objects) {
        _objects.emplace_back(object);
        _before[object] = ObjectState(*object);
        for (std::size_t i = 1; i < object->componentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            _before[&component] = ComponentState(component, index);
        }
    }
}

json SceneFileEditor::SceneReference(const Object& target, JsonTextEdit& edit,
                                     Edited& edited) const {
    if (auto* asset = dynamic_cast<const DataAsset*>(&target))
        return asset->assetPath().empty() ? asset->assetGuid() : asset->assetPath();
    const GameObject* object = dynamic_cast<const GameObject*>(&target);
    if (auto* component = dynamic_cast<const Component*>(&target))
        object = &component->gameObject();
    if (!object || !_before.contains(object))
        throw InvalidOperationException(_shown + ": cannot refer to " + target.ToString() +
                                        " from the scene file: it is not part of the scene.");
    auto reaches = [object](const GameObject& from, const std::string& below) {
        return below.empty() ? &from == object
                             : from.transform().Find(below) == &object->transform();
    };
    auto text = [](const std::string& id, const std::string& below) {
        return "#" + id + (below.empty() ? "" : "/" + below);
    };
    auto idOf = [&](const GameObject& from) -> const std::string* {
        if (auto found = _idOf.find(&from); found != _idOf.end()) return &found->second;
        for (const auto& [id, owner] : edited.newIds)
            if (owner == &from) return &id;
        return nullptr;
    };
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
            for (char c : at->name()) base += (c == '/' || c == '#') ? '_' : c;
            if (base.empty()) base = "object";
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

SceneFileEditor::Edited SceneFileEditor::Prepare() {
    for (const auto& object : _objects)
        if (!object.IsAlive())
            throw InvalidOperationException(
                _shown +
                ": an object of the scene was destroyed; removing objects is not written back.");
    SceneIndex index(RootPointers());
    Edited edited;
    JsonTextEdit edit(_text);
    for (GameObject* object : index.objects) {
        auto before = _before.find(object);
        if (before == _before.end() || before->second != ObjectState(*object))
            throw InvalidOperationException(_shown + ": " + Describe(*object) +
                                            " changed its name, activity, layer, pose, components "
                                            "or children; only component fields are written back.");
    }
    for (GameObject* object : index.objects) {
        for (std::size_t i = 1; i < object->componentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            const json& before = _before.at(&component);
            json now = ComponentState(component, index);
            if (now == before) continue;
            auto entry = _entries.find(&component);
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
            std::string anchor = "type";
            FieldNames order;
            component.Reflect(order);
            for (const std::string& key : order.names) {
                if (listed(key)) anchor = key;
                if (before.at("fields").at(key) == now.at("fields").at(key)) continue;
                json value = fields.at(key);
                resolve(value);
                edit.Set(Append(entry->second.path, {key}), value, anchor);
            }
            if (before.at("enabled") != now.at("enabled"))
                edit.Set(Append(entry->second.path, {"enabled"}), component.enabled(), "type");
            ++edited.components;
        }
    }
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
        built = BuildScene(_store, _shown, json::parse(text));
    } catch (const std::exception& error) {
        return error.what();
    }
    struct Cleanup {
        std::vector<GameObject*>& roots;
        ~Cleanup() {
            for (GameObject* root : roots) DestroyImmediate(*root);
        }
    } cleanup{built};
    SceneIndex expected(RootPointers()), actual(built);
    if (expected.objects.size() != actual.objects.size()) return "the number of objects differs";
    for (std::size_t i = 0; i < expected.objects.size(); ++i) {
        GameObject& a = *expected.objects[i];
        GameObject& b = *actual.objects[i];
        if (ObjectState(a) != ObjectState(b)) return Describe(a);
        for (std::size_t c = 1; c < a.componentCount(); ++c)
            if (ComponentState(a.GetComponentAt(c), expected) !=
                ComponentState(b.GetComponentAt(c), actual))
                return "the " + TypeRegistry::NameFor(a.GetComponentAt(c)) + " of " + Describe(a);
    }
    return {};
}

std::string SceneFileEditor::EditedText() { return Prepare().text; }

std::size_t SceneFileEditor::Save() {
    Edited edited = Prepare();
    if (edited.text == _text) return edited.components;
    const ReplaceFileResult replaced = ReplaceFile(_file, edited.text);
    if (replaced.failure == ReplaceFileResult::Failure::Write)
        throw IOException(_shown + ": cannot write " + replaced.temporary.string());
    if (!replaced) throw IOException(_shown + ": cannot replace the file: " + replaced.detail);
    _text = std::move(edited.text);
    for (const auto& [id, object] : edited.newIds) {
        _ids.insert(id);
        _idOf[object] = id;
    }
    TakeSnapshot();
    return edited.components;
}

} // namespace engine
