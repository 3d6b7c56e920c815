#include "engine/render/StateMachineBehaviour.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::StateMachineBehaviour, void, "StateMachineBehaviour",
                     "engine.StateMachineBehaviour", "engine");

namespace engine {

// Pure so that the base is abstract (no factory): content names a concrete behaviour.
StateMachineBehaviour::~StateMachineBehaviour() = default;

} // namespace engine
