#pragma once
// The property member kinds that data-model assets name by type ("IntProperty"). They add nothing
// to DataModelProperty<T>; plain-value kinds can save, object and curve kinds cannot.
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/MathReflection.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/DataModelProperty.h"

#include <cstdint>
#include <string>

namespace korvane::MVVM {

class BoolProperty final : public DataModelProperty<bool> {};
class IntProperty final : public DataModelProperty<std::int32_t> {};
class LongProperty final : public DataModelProperty<std::int64_t> {};
class FloatProperty final : public DataModelProperty<float> {};
class DoubleProperty final : public DataModelProperty<double> {};
class StringProperty final : public DataModelProperty<std::string> {};
class AnimationCurveProperty final : public DataModelProperty<engine::AnimationCurve> {};
class ComponentProperty final : public DataModelProperty<engine::Ref<engine::Component>> {};
class ObjectProperty final : public DataModelProperty<engine::Ref<engine::Object>> {};

} // namespace korvane::MVVM
