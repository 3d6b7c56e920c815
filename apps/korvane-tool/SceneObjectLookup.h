#pragma once
// Finding the object a scene-file command works on, with messages that name the file and the
// objects by their paths.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SceneFileEditor;
} // namespace engine

namespace tool {

// "\"Root/Child\"": an object by its path from the scene's root.
std::string Quoted(const engine::GameObject& object);
// Quoted objects separated by ", ".
std::string QuotedList(const std::vector<engine::GameObject*>& objects);

// The one object with that name or path ("Root/Child"). Throws KeyNotFoundException when there is
// none and InvalidOperationException when several share the name.
engine::GameObject& FindOneObject(const engine::SceneFileEditor& scene, const std::string& wanted);

} // namespace tool
