#pragma once
// Start-up glue of the game: the first scene starts the init sequence itself (through
// ExecuteKorvaneInitSequence), so the scene manager must not start it on its own.
namespace korvane::SceneManagement {

class KorvaneInitBuildInteruptor {
public:
    KorvaneInitBuildInteruptor() = delete;
    // Start-up hook before the first scene loads.
    static void ModifySettings();
};

} // namespace korvane::SceneManagement
