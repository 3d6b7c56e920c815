/*
 * Composes a world matrix from position, rotation and scale, a form that cannot express shear.
 */
#include "korvane/Core/ComponentExtensions.h"

#include "engine/math/Matrix.h"

namespace korvane::Core {

engine::Matrix4x4 ComponentExt::GetTRSMatrix(const engine::Transform& transform) {
    return engine::TRS(transform.position(), transform.rotation(), transform.lossyScale());
}

} // namespace korvane::Core
