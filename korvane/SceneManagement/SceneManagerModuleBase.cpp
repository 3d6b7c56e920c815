/*
 * Forwards a module's routine to the scene manager's engine object and hands back its handle, by
 * which the caller can ask whether it still runs.
 */
#include "korvane/SceneManagement/SceneManagerModuleBase.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/SceneManager.h"

namespace korvane::SceneManagement {

engine::RoutineHandle SceneManagerModuleBase::StartRoutine(engine::Routine routine) {
    return SceneManager::Engine::StartRoutine(std::move(routine));
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::SceneManagerModuleBase, engine::DataAsset,
                      SceneManagement);
