/*
 * Carries a world position into the interface by way of the screen: the game camera projects it to
 * a screen point, which is either the answer itself or, with an interface camera, is projected out
 * again at the canvas's plane distance. Apart from that it keeps a cache of named child
 * transforms, created on demand, for effects to be placed under. Awake publishes the object
 * through the static instance, so the linker cannot be found there any earlier.
 */
#include "game/feedback/UiWorldLinkerHelper.h"

#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/GameRegistration.h"

namespace game {

void UiWorldLinkerHelper::Awake() { instance = engine::Ref<UiWorldLinkerHelper>(this); }

engine::Vector3 UiWorldLinkerHelper::ConvertPositionToAnotherCamera(const engine::Camera& from,
                                                                    const engine::Camera& to,
                                                                    engine::Vector3 position,
                                                                    float nearClip) {
    // Only x and y carry over. The depth handed to the second camera is nearClip, so two points on
    // the same pixel of the first camera come out at the same place however far away they were.
    const engine::Vector3 screen = from.WorldToScreenPoint(position);
    return to.ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, nearClip));
}

engine::Vector3 UiWorldLinkerHelper::ConvertToUiPosition(engine::Vector3 worldPosition) const {
    const engine::Camera* gameCamera = _gameCameraRef.Reference();
    if (!gameCamera)
        throw engine::InvalidOperationException(
            "UiWorldLinkerHelper on " + engine::HierarchyPath(gameObject()) +
            " has no game camera (_gameCameraRef) to convert a world position with.");
    // The canvas is needed only for its plane distance, so it is tested after this branch. A world
    // point seen at pixel (540, 960) comes back as (540, 960, 0).
    if (!_uiCamera) {
        const engine::Vector3 screen = gameCamera->WorldToScreenPoint(worldPosition);
        return engine::Vector3(screen.x, screen.y, 0);
    }
    if (!_canvas)
        throw engine::InvalidOperationException(
            "UiWorldLinkerHelper on " + engine::HierarchyPath(gameObject()) +
            " has an interface camera but no _canvas whose plane distance it converts at.");
    return ConvertPositionToAnotherCamera(*gameCamera, *_uiCamera, worldPosition,
                                          _canvas->planeDistance());
}

engine::Transform& UiWorldLinkerHelper::GetParentTransform(const std::string& name) {
    // An entry whose transform was destroyed is still in the map but its Ref tests false, so the
    // search falls through and a new child is made.
    if (auto found = _parentTransforms.find(name);
        found != _parentTransforms.end() && found->second)
        return *found->second;
    engine::GameObject& made = engine::GameObject::Create(name, transform());
    // Under an interface root the parent is a rectangle too, filling this one with the same
    // pivot, so it sits at this object's origin and its effects lay out in the same rectangle.
    if (auto* own = GetComponent<engine::ui::RectTransform>()) {
        auto& rect = engine::ui::RectTransform::Of(made);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot(own->pivot());
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
    }
    engine::Transform& parent = made.transform();
    parent.SetLocalPosition(engine::Vector3(0, 0, 0));
    parent.SetLocalRotation(engine::QuaternionIdentity());
    parent.SetLocalScale(engine::Vector3(1, 1, 1));
    // A plain insert would keep a dead entry of the same name, and each later request would then
    // make another child.
    _parentTransforms.insert_or_assign(name, engine::Ref<engine::Transform>(&parent));
    return parent;
}

void UiWorldLinkerHelper::Reflect(engine::Reflector& r) {
    r.Field("_uiCamera", _uiCamera);
    r.Field("_canvas", _canvas);
    r.Field("_gameCameraRef", _gameCameraRef);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::UiWorldLinkerHelper);
