/*
 * Copies an object tree by creating all objects and components first and then passing each
 * component's fields through JSON from the original to the copy. TreeCopy numbers the originals as
 * it meets them, and those numbers stand for references while the fields are JSON. Its tables
 * belong to one copy, so each Instantiate call uses a fresh TreeCopy.
 */
#include "engine/assets/Instantiate.h"

#include "engine/core/Exception.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ConstructionScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <unordered_map>

namespace engine {

namespace {

// Copies in two passes: first every object and component of the tree, then the fields, so a
// reference may point anywhere inside the tree.
class TreeCopy {
public:
    // pose, when given, places the copy's root in world space before its components wake.
    GameObject& Copy(const GameObject& original, Transform* parent,
                     const std::optional<std::pair<Vector3, Quaternion>>& pose) {
        // Stays open until Copy returns, so the components wake only after the pose and all fields
        // are set.
        ConstructionScope scope;
        GameObject& root = CopyObject(original, parent);
        if (pose) root.transform().SetPositionAndRotation(pose->first, pose->second);
        for (auto [source, copy] : _components) CopyFields(*source, *copy);
        return root;
    }

    // Call only after Copy and with a component of the copied tree; at() throws for any other.
    Component& CounterpartOf(const Component& original) {
        return static_cast<Component&>(*_copies.at(IndexOf(original)));
    }

private:
    GameObject& CopyObject(const GameObject& original, Transform* parent) {
        GameObject& copy = parent ? GameObject::Create(original.name(), *parent)
                                  : GameObject::Create(original.name());
        Remember(original, copy);
        // Remembered by hand because the component loop below starts at 1, past the Transform.
        // Without this entry a reference to the Transform would stay on the original.
        Remember(original.transform(), copy.transform());
        copy.SetLayer(original.layer());
        const Transform& from = original.transform();
        copy.transform().SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
        copy.transform().SetLocalScale(from.localScale());
        for (std::size_t i = 1; i < original.componentCount(); ++i) {
            const Component& component = original.GetComponentAt(i);
            const TypeInfo* type = TypeRegistry::FindFor(component);
            if (!type || type->IsAbstract())
                throw InvalidOperationException("Cannot copy " + component.ToString() +
                                                ": its type is not registered with a factory.");
            auto created = type->factory();
            auto* raw = dynamic_cast<Component*>(created.release());
            Component& added = copy.AddComponent(std::unique_ptr<Component>(raw));
            added.SetEnabled(component.enabled());
            Remember(component, added);
            // The const is cast away only to fit the pair type: CopyFields hands the source to the
            // writer and reads into the copy.
            _components.emplace_back(&const_cast<Component&>(component), &added);
        }
        for (int i = 0; i < original.transform().childCount(); ++i)
            CopyObject(original.transform().GetChild(i).gameObject(), &copy.transform());
        if (!original.activeSelf()) copy.SetActive(false);
        return copy;
    }

    // The number stored is the copy's position in _copies, so the two tables must grow together.
    // For a root with one further component, the object is 0, its Transform 1 and the component 2.
    void Remember(const Object& original, Object& copy) {
        _index.emplace(&original, _copies.size());
        _copies.push_back(&copy);
    }
    std::size_t IndexOf(const Object& original) const { return _index.at(&original); }

    void CopyFields(Component& source, Component& copy) {
        // References inside the tree are written as "@n" (the n-th copy); outside ones as "$n".
        std::vector<Object*> outside;
        JsonWriter writer([&](const Object& target) -> nlohmann::json {
            if (auto found = _index.find(&target); found != _index.end())
                return "@" + std::to_string(found->second);
            // The list starts empty for each component, so its first outside target is "$0". A
            // target met twice gets two entries, which both lead to the same object.
            outside.push_back(const_cast<Object*>(&target));
            return "$" + std::to_string(outside.size() - 1);
        });
        nlohmann::json fields = writer.Write(source);
        JsonReadContext context{"(copy)", copy.ToString(), {}};
        // Reverses the writer's text: "@2" gives entry 2 of _copies, "$0" the first entry of
        // outside. Both lambdas use outside by reference, so it has to live until Read returns.
        context.resolveReference = [&](const nlohmann::json& value, RefSlot& slot,
                                       const std::string&) {
            std::string text = value.get<std::string>();
            std::size_t index = std::stoul(text.substr(1));
            slot.Set(text[0] == '@' ? _copies.at(index) : outside.at(index));
        };
        JsonReader(fields, context).Read(copy);
    }

    std::unordered_map<const Object*, std::size_t> _index;
    std::vector<Object*> _copies;
    std::vector<std::pair<Component*, Component*>> _components;
};

} // namespace

// Without a pose the root keeps the original's local position and rotation, now relative to parent
// if one is given.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    TreeCopy copy;
    return copy.Copy(original, parent, std::nullopt);
}

// The position and rotation are in world space even under a parent; the scale stays the original's
// local scale.
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    TreeCopy copy;
    return copy.Copy(original, parent, std::make_pair(position, rotation));
}

// Copies the whole object that holds the component, with its children but not the objects above
// it. References to those stay on the originals.
Component& detail::InstantiateComponent(const Component& original, Transform* parent) {
    TreeCopy copy;
    copy.Copy(original.gameObject(), parent, std::nullopt);
    return copy.CounterpartOf(original);
}

} // namespace engine
