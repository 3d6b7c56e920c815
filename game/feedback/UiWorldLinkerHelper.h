#pragma once
// Links the game's world to the interface: maps world positions from the game camera into the
// interface (where coin bursts are drawn) and hands out named parents for interface effects.
// One per scene, on the interface root; `instance` is the last one created.
//   { "type": "UiWorldLinkerHelper", "_canvas": "#ui", "_gameCameraRef": {
//       "_directReference": "#camera" } }
// Without an interface camera the canvas is an overlay, whose world is screen pixels: a world
// position then maps onto its screen point (z 0).
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "korvane/MVVM/ComponentReference.h"

#include <map>
#include <string>

namespace game {

class UiWorldLinkerHelper final : public engine::Component {
public:
    // The parent coin bursts are put under.
    static constexpr const char* FX_ATTRACTOR_PARENT = "FX_ATTRACTOR_PARENT";

    // The last linker created; false once it is destroyed.
    static inline engine::Ref<UiWorldLinkerHelper> instance;

    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::ui::Canvas> _canvas;
    korvane::MVVM::ComponentReference<engine::Camera> _gameCameraRef;

    // The point `to` sees at depth nearClip where `from` sees position on the screen.
    static engine::Vector3 ConvertPositionToAnotherCamera(const engine::Camera& from,
                                                          const engine::Camera& to,
                                                          engine::Vector3 position, float nearClip);
    // Where the interface shows worldPosition: through the game camera onto the interface
    // camera, at the canvas's plane distance. Throws InvalidOperationException without a game
    // camera, or with an interface camera but no canvas.
    engine::Vector3 ConvertToUiPosition(engine::Vector3 worldPosition) const;
    // The child of this object with that name, made on first request (at this object's origin,
    // unturned, unscaled) and remembered; made again if it was destroyed.
    engine::Transform& GetParentTransform(const std::string& name);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;

private:
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> _parentTransforms;
};

} // namespace game
