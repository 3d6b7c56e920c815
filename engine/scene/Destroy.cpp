/*
 * Hands both kinds of destruction to the current scene system, which does the work.
 */
#include "engine/scene/Destroy.h"

#include "engine/scene/SceneSystem.h"

namespace engine {

void Destroy(Object& object, float delaySeconds) {
    SceneSystem::Current().Destroy(object, delaySeconds);
}

void DestroyImmediate(Object& object) { SceneSystem::Current().DestroyImmediate(object); }

} // namespace engine
