#pragma once
// How the scene checks of panels name what they find at fault: the object by its path from the
// scene root ("Panel/Money"), the component by its registered name ("TextApplicator"), the names
// a designer finds in the scene file.
#include <string>

namespace engine {
class GameObject;
class Object;
} // namespace engine

namespace korvane::MVVM {

std::string ObjectPathOf(const engine::GameObject& object);
std::string RegisteredTypeNameOf(const engine::Object& object);

} // namespace korvane::MVVM
