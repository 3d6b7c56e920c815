#pragma once
// Hides a module type from the editor's list of module types, given as an attribute of its type
// registration; it has no run-time behaviour.
namespace korvane::Tweening {

struct ExcludeTweenModuleFromEditorAttribute {};

} // namespace korvane::Tweening
