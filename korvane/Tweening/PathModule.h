#pragma once
// Carries a transform along a path by normalised distance, optionally facing the direction of
// travel.
#include "engine/core/Ref.h"
#include "korvane/Tweening/TweenModule.h"

namespace engine {
class Transform;
}
namespace korvane::Core {
class Path;
}

namespace korvane::Tweening {

class PathModule final : public TweenModule<PathModule> {
public:
    // The target comes from a blackboard, or is set on the module before it is added.
    static PooledModule<PathModule> Get(Core::Path& path, bool alignToDirection);
    static PooledModule<PathModule> Get(Core::Path& path, engine::Transform& target,
                                        bool alignToDirection);

    bool RelativeValues() const override { return false; }
    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(PathModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    bool _alignToDirection = false;
    engine::Ref<engine::Transform> _target;
    engine::Ref<Core::Path> _path;

protected:
    void Activate() override {}
};

} // namespace korvane::Tweening
