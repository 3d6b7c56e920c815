#pragma once
// What the hole's layer changer calls on a component of an object that falls into it. The
// changer comes as a plain component: the obstacles sit below the hole in the library order, so
// they see only its transform.
namespace engine {
class Component;
}

namespace game {

class IObstacle {
public:
    virtual ~IObstacle() = default;
    // The object has dropped through the opening into the trigger of layerChanger.
    virtual void OnHitHoleLayerChanger(engine::Component& layerChanger) = 0;
};

} // namespace game
