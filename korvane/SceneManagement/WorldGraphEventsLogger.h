#pragma once
// Writes every level-manager event to the log (source: the manager), so a headless run shows the
// level progression; put it on an object of the first scene.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <vector>

namespace korvane::SceneManagement {

class WorldGraphEventsLogger : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Connection> _connections;
};

} // namespace korvane::SceneManagement
