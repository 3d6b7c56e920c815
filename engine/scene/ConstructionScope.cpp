/*
 * Holds on to the system it began construction on, so the destructor ends it there.
 */
#include "engine/scene/ConstructionScope.h"

#include "engine/scene/SceneSystem.h"

namespace engine {

ConstructionScope::ConstructionScope() : _system(SceneSystem::Current()) {
    _system.BeginConstruction();
}

ConstructionScope::~ConstructionScope() { _system.EndConstruction(); }

} // namespace engine
