#pragma once
// Builds scene objects from the JSON of a scene or an element template. An object node:
//   { "name": "Gate+5", "id": "gate5", "active": true, "layer": "Obstacles",
//     "position": [1.5, 0, 40], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Gates", "enabled": true, <fields> } ],
//     "children": [ <object nodes> ] }
// or an instance of an element template, with the same keys overriding the template's root
// (its "components" and "children" are added to the copy):
//   { "template": "templates/Battery.template.json", "position": [0, 0.5, 12] }
// Objects are made without callbacks (the caller holds a ConstructionScope); references are
// collected in the load's AssetReferences and set when it resolves.
#include "engine/assets/AssetReferences.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;

class ObjectTreeReader {
public:
    // Finds the content of an element template file by its path below the assets folder.
    using TemplateSource = std::function<const nlohmann::json*(std::string_view path)>;

    ObjectTreeReader(AssetReferences& references, TemplateSource templates);

    // Builds the nodes of an "objects" array as roots of the scene (or children of parent when
    // given). Returns the roots in order. On an AssetException every object it made is destroyed
    // again before the exception leaves.
    std::vector<GameObject*> BuildAll(const std::string& file, const nlohmann::json& objects,
                                      Scene scene, Transform* parent = nullptr);
    // Builds one object tree (a template's root node).
    GameObject& Build(const std::string& file, const nlohmann::json& node, Scene scene,
                      Transform* parent = nullptr);

    // Gives the ids of one file instance a scope of their own: every instance of a template
    // refers to its own objects.
    static std::string NewScope(const std::string& file);

private:
    struct Place {
        const std::string& file;  // for messages
        const std::string& scope; // for local ids
        Scene& scene;
        Transform* parent;
        int depth;  // of the objects made here: 1 for roots, counted through template instances
        bool child; // below an object of the same file (else a root, or a template's root)
    };

    // label names the node in messages until its name is known: "objects[2]", "root", or for a
    // child the name its node gives.
    GameObject& BuildNode(const Place& place, const nlohmann::json& node, std::string_view label);
    GameObject& BuildTemplateInstance(const Place& place, const nlohmann::json& node,
                                      std::string_view label);
    void ApplyObjectKeys(const Place& place, GameObject& object, const nlohmann::json& node);
    void AddComponents(const Place& place, GameObject& object, const nlohmann::json& node);
    void AddChildren(const Place& place, GameObject& object, const nlohmann::json& node);
    // How messages name a node whose name is not known yet: "Parent/label" for a child.
    std::string Where(const Place& place, std::string_view label) const;
    // The node's own "name", or fallback. A child's name was read (and checked) by AddChildren
    // and comes as its label.
    std::string NameOf(const Place& place, const nlohmann::json& node, std::string_view label,
                       std::string fallback) const;

    template <class Work> auto Undoable(Work&& work);

    AssetReferences& _references;
    TemplateSource _templates;
    std::vector<Ref<GameObject>> _made;
    std::vector<std::string> _templateStack; // to report a template that contains itself
    // The hierarchy path, within its file, of the object being built ("Track/Gate"), for
    // messages: one buffer that grows and shrinks with the walk, so deep trees cost linear time.
    std::string _path;
};

} // namespace engine
