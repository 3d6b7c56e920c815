#pragma once
// The data-asset base of scene-manager modules; its routines run on the scene manager's engine
// object, which lives across scene loads.
#include "engine/assets/DataAsset.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "korvane/SceneManagement/ISceneManagerModule.h"

namespace korvane::SceneManagement {

class SceneManagerModuleBase : public engine::DataAsset, public ISceneManagerModule {
protected:
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
};

} // namespace korvane::SceneManagement
