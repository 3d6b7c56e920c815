/*
 * Creation, attachment and activation go to the current SceneSystem, while lookups, naming and
 * tree walks work here on the object's own components and Transform. The walks take a plain
 * function and a context pointer, so the header's query templates share one traversal. A visitor
 * that returns false ends the walk.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject& GameObject::Create(std::string name) {
    return SceneSystem::Current().CreateObject(std::move(name), nullptr, nullptr);
}

GameObject& GameObject::Create(std::string name, Scene scene) {
    SceneSystem& system = SceneSystem::Current();
    detail::SceneData* data = system.FindScene(scene.handle());
    // Null passed on to CreateObject would select the default scene, as in the overload above, so
    // an unknown handle has to stop here.
    if (!data) throw ArgumentException("The scene is not valid.", "scene");
    return system.CreateObject(std::move(name), data, nullptr);
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    return SceneSystem::Current().CreateObject(std::move(name), nullptr, &parent);
}

GameObject::GameObject(Key, std::string name) { Object::SetName(std::move(name)); }

GameObject::~GameObject() = default;

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    return SceneSystem::Current().Attach(*this, std::move(component));
}

Component& GameObject::GetComponentAt(std::size_t index) const {
    if (index >= _components.size())
        throw ArgumentOutOfRangeException("Index was out of range.", "index");
    return *_components[index];
}

void GameObject::SetActive(bool active) { SceneSystem::Current().SetActive(*this, active); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.", "layer");
    _layer = layer;
}

bool GameObject::runsComponents() const {
    return _activeInHierarchy && !_destroying && !(_scene && _scene->dormant);
}

// Handle 0 stands for an object that has no scene.
Scene GameObject::scene() const { return Scene(_scene ? _scene->handle : 0); }

void GameObject::SetName(std::string newName) {
    Object::SetName(std::move(newName));
    // The qualified call matters: Component::SetName would forward to this method again and never
    // end.
    for (auto& component : _components) component->Object::SetName(name());
}

bool GameObject::VisitInChildren(bool includeInactive, Visit visit, void* context) const {
    // Returning true skips this subtree but lets the caller go on to the next sibling. Nothing
    // active is missed, since everything below an inactive object is inactive in the hierarchy
    // too.
    if (!includeInactive && !_activeInHierarchy) return true;
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (!visit(*_components[i], context)) return false;
    for (Transform* child : _transform->_children)
        if (!child->gameObject().VisitInChildren(includeInactive, visit, context)) return false;
    return true;
}

void GameObject::VisitInParents(bool includeInactive, Visit visit, void* context) const {
    for (const GameObject* object = this; object;) {
        // An inactive object is passed over but the climb goes on, because its parent may still be
        // active.
        if (includeInactive || object->_activeInHierarchy)
            for (std::size_t i = 0; i < object->_components.size(); ++i)
                if (!visit(*object->_components[i], context)) return;
        Transform* parent = object->_transform->parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
}

Object* GameObject::PartAt(std::size_t index) const {
    // Gives null past the end, where GetComponentAt throws.
    return index < _components.size() ? _components[index].get() : nullptr;
}

std::string HierarchyPath(const GameObject& object) {
    std::string path = object.name();
    // Each parent's name goes in front: "Piece" becomes "Pieces/Piece", then "Track/Pieces/Piece".
    // A root object keeps its bare name.
    for (Transform* parent = object.transform().parent(); parent; parent = parent->parent())
        path = parent->name() + "/" + path;
    return path;
}

} // namespace engine
