/*
 * Places a transform on a path at the point matching the tween's progress. Get takes a module and
 * stores the path, the facing flag and, in one overload, the target; OnUpdate then works from
 * those fields alone. No start position is recorded, so the first update puts the target on the
 * path wherever it stood before.
 */
#include "korvane/Tweening/PathModule.h"

#include "engine/math/Rotation.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

namespace korvane::Tweening {

PooledModule<PathModule> PathModule::Get(Core::Path& path, engine::Transform& target,
                                         bool alignToDirection) {
    PooledModule<PathModule> module = GetInstance();
    module->_path = &path;
    module->_target = &target;
    module->_alignToDirection = alignToDirection;
    return module;
}

// Leaves _target unassigned; it must be set before the first OnUpdate, which dereferences it.
PooledModule<PathModule> PathModule::Get(Core::Path& path, bool alignToDirection) {
    PooledModule<PathModule> module = GetInstance();
    module->_path = &path;
    module->_alignToDirection = alignToDirection;
    return module;
}

void PathModule::OnUpdate(float tweenProgress) {
    Core::PointData point = _path->GetPointAtDistance(tweenProgress, true, true);
    engine::Transform& target = *_target;
    target.SetPosition(point.Position());
    // With the flag off, the rotation is never written, so other code may turn the target
    // meanwhile.
    if (_alignToDirection) target.SetRotation(engine::LookRotation(point.Direction));
}

void PathModule::CopyValuesTo(PathModule& to) const {
    to._alignToDirection = _alignToDirection;
    to._target = _target;
    to._path = _path;
}

void PathModule::Reflect(engine::Reflector& r) {
    r.Field("_alignToDirection", _alignToDirection);
    r.Field("_target", _target);
    r.Field("_path", _path);
}

} // namespace korvane::Tweening

// The first string of each pair is spelled like the field name passed to Reflect.
KORVANE_REGISTER_TYPE(korvane::Tweening::PathModule, korvane::Tweening::ITweenModule, Tweening,
                      korvane::Tweening::BlackboardBindings{
                          {{"_target", "transformTarget"}, {"_path", "path"}}});
