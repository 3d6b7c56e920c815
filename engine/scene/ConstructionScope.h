#pragma once
// While one lives, new objects and components of the current run get no callbacks, so a loader
// can build a whole tree, set every field and resolve references first. When the outermost
// scope ends, Awake and OnEnable run for every such object that is active in the hierarchy, object
// by object in hierarchy order (parents first), as when a scene loads. Scopes nest.
namespace engine {

class SceneSystem;

class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    SceneSystem& _system;
};

} // namespace engine
