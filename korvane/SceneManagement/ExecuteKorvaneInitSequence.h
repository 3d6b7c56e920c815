#pragma once
// The component of the first scene that starts the scene manager's init sequence before its
// first frame (the start-up hooks, SceneManager::Init among them, have run by then).
#include "engine/scene/Component.h"

namespace korvane::SceneManagement {

class ExecuteKorvaneInitSequence : public engine::Component {
public:
    void Start() override;
};

} // namespace korvane::SceneManagement
