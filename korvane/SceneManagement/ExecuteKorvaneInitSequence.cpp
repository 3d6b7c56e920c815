#include "korvane/SceneManagement/ExecuteKorvaneInitSequence.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/SceneManagement/SceneManager.h"

namespace korvane::SceneManagement {

void ExecuteKorvaneInitSequence::Start() { SceneManager::ExecuteInitSequence(); }

} // namespace korvane::SceneManagement

ENGINE_REGISTER_TYPE(korvane::SceneManagement::ExecuteKorvaneInitSequence, engine::Component,
                     "ExecuteKorvaneInitSequence",
                     "korvane.SceneManagement.Runtime.ExecuteKorvaneInitSequence",
                     "korvane.SceneManagement.Runtime");
