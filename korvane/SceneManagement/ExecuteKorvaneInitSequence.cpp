/*
 * Forwards the component's Start to the static SceneManager::ExecuteInitSequence and keeps no
 * state, so each instance that starts makes the call again.
 */
#include "korvane/SceneManagement/ExecuteKorvaneInitSequence.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/SceneManager.h"

namespace korvane::SceneManagement {

void ExecuteKorvaneInitSequence::Start() { SceneManager::ExecuteInitSequence(); }

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::ExecuteKorvaneInitSequence, engine::Component,
                      SceneManagement);
