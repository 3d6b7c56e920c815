/*
 * Resolves the object a command names and formats objects for messages. FindOneObject accepts only
 * a single match, and its error for several lists their paths through QuotedList, so the user can
 * repeat the command with one of them.
 */
#include "SceneObjectLookup.h"

#include "engine/core/Exception.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/scene/GameObject.h"

namespace tool {

std::string Quoted(const engine::GameObject& object) {
    return "\"" + engine::HierarchyPath(object) + "\"";
}

std::string QuotedList(const std::vector<engine::GameObject*>& objects) {
    std::string text;
    for (const engine::GameObject* object : objects)
        text += (text.empty() ? "" : ", ") + Quoted(*object);
    return text;
}

// Two objects named "Wall" are refused rather than the first being taken, since the edit would
// otherwise land on an arbitrary one. The returned object belongs to the scene.
engine::GameObject& FindOneObject(const engine::SceneFileEditor& scene, const std::string& wanted) {
    const std::string& file = scene.ShownName();
    std::vector<engine::GameObject*> found = scene.FindObjects(wanted);
    if (found.empty())
        throw engine::KeyNotFoundException(file + ": no object \"" + wanted + "\" in the scene.");
    if (found.size() > 1)
        throw engine::InvalidOperationException(file + ": " + std::to_string(found.size()) +
                                                " objects are named \"" + wanted + "\" (" +
                                                QuotedList(found) + "); give the path of one.");
    return *found.front();
}

} // namespace tool
