#include "korvane/SceneManagement/SceneManagerModuleBase.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/SceneManagement/SceneManager.h"

namespace korvane::SceneManagement {

engine::RoutineHandle SceneManagerModuleBase::StartRoutine(engine::Routine routine) {
    return SceneManager::Engine::StartRoutine(std::move(routine));
}

} // namespace korvane::SceneManagement

ENGINE_REGISTER_TYPE(korvane::SceneManagement::SceneManagerModuleBase, engine::DataAsset,
                     "SceneManagerModuleBase",
                     "korvane.SceneManagement.Runtime.SceneManagerModuleBase",
                     "korvane.SceneManagement.Runtime");
