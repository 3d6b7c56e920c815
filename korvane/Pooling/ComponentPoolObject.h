#pragma once
// A pool asset of any component: the elements are the template's clones as the component the
// reference names (the root object's Transform when it names the template file).
#include "korvane/Pooling/PoolObject.h"

namespace korvane::Pooling {

class ComponentPoolObject final : public PoolObject<engine::Component> {};

} // namespace korvane::Pooling
