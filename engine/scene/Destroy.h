#pragma once
// Ending scene objects and components. Destroy is deferred to the Destruction stage at the end
// of the frame (after a delay in scaled seconds, if given): until then the object works as
// before. Destroying a GameObject takes its children; its components get OnDisable, then
// OnDestroy (those whose Awake ran), parents first. Afterwards every Ref to them is dead.
// The Transform can't be destroyed on its own (logged).
namespace engine {

class Object;

void Destroy(Object& object, float delaySeconds = 0);
// At once, inside this call. Prefer Destroy during a frame: this one frees objects that code up
// the call stack may still be using.
void DestroyImmediate(Object& object);

} // namespace engine
