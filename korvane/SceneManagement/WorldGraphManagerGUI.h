#pragma once
// A debug overlay for levels: logs every level event and draws, in the immediate-mode layer,
// buttons that load the next level, reload and complete it, and lines naming the loaded level
// and environment (scene and handle) and the current manager. Without a current manager its
// buttons raise the level manager's InvalidOperationException, which the frame logs.
//   { "name": "LevelOverlay", "components": [ { "type": "WorldGraphManagerGUI" } ] }
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/immediate/GUIStyle.h"

#include <vector>

namespace korvane::SceneManagement {

class WorldGraphManagerGUI final : public engine::Component {
public:
    struct Styles {
        engine::GUIStyle lableStyle;  // the layer's label style at font size 36
        engine::GUIStyle buttonStyle; // the layer's button style at font size 36
    };
    static const Styles& Defaults();

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    std::vector<engine::Connection> _connections;
};

} // namespace korvane::SceneManagement
