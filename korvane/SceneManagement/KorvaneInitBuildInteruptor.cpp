#include "korvane/SceneManagement/KorvaneInitBuildInteruptor.h"

#include "engine/loop/StartupHooks.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"

namespace korvane::SceneManagement {

void KorvaneInitBuildInteruptor::ModifySettings() {
    // A content folder without the settings asset has no init sequence to hold back.
    if (WorldGraphProjectSettings* settings = WorldGraphProjectSettings::Get())
        settings->SetExecuteInitSequence(false);
}

} // namespace korvane::SceneManagement

ENGINE_STARTUP_HOOK(BeforeSceneLoad,
                    korvane::SceneManagement::KorvaneInitBuildInteruptor::ModifySettings);
