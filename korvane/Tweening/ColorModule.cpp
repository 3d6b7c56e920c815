/*
 * Builds, starts and steps a tween module that writes a blended colour to one of five kinds of
 * target. The short Get forms pass their target and colour to the full Get, which fills a pooled
 * module. Activate then reads the target's present colour into _from and settles _to, while
 * OnUpdate turns progress into a colour through ColorAt and writes it back. Activate has to run
 * before OnUpdate, since it also prepares the property block and its property id. Dispose empties
 * that block before the module returns to the pool.
 */
#include "korvane/Tweening/ColorModule.h"

#include "engine/core/Exception.h"
#include "engine/math/Color.h"
#include "engine/reflect/MathReflection.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PropertySet.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

#include <fmt/format.h>

namespace korvane::Tweening {

// Defined here, where MaterialPropertyBlock is a complete type: the unique_ptr member cannot
// delete a type that is merely forward-declared, as it is in the header.
ColorModule::ColorModule() = default;
ColorModule::~ColorModule() = default;

// Copies share no property block: each module fills its own.
ColorModule::ColorModule(const ColorModule& other) : TweenModule(other) {
    other.CopyValuesTo(*this);
}

ColorModule& ColorModule::operator=(const ColorModule& other) {
    TweenModule::operator=(other);
    other.CopyValuesTo(*this);
    return *this;
}

// A pooled module may still hold values from an earlier use, so the settings are written one by
// one. What is not written is switched off instead: without a gradient the old _gradient stays but
// _useGradient is false, and both override values are ignored while _overrideColor is false.
PooledModule<ColorModule>
ColorModule::Get(engine::Color color, std::optional<engine::Gradient> gradient,
                 TargetType targetType, bool modifyOnlyAlpha,
                 engine::ui::CanvasGroup* canvasGroupTarget, engine::ui::Graphic* graphicTarget,
                 engine::Material* materialTarget, engine::Renderer* rendererTarget,
                 int materialIndex, std::string propertyPath) {
    PooledModule<ColorModule> module = GetInstance();
    module->_color = color;
    module->_useGradient = gradient.has_value();
    if (gradient) module->_gradient = std::move(*gradient);
    module->_overrideColor = false;
    module->_targetType = targetType;
    module->_modifyOnlyAlpha = modifyOnlyAlpha;
    module->_canvasGroupTarget = canvasGroupTarget;
    module->_graphicTarget = graphicTarget;
    module->_materialTarget = materialTarget;
    module->_rendererTarget = rendererTarget;
    module->_materialIndex = materialIndex;
    module->_colorPropertyPath = std::move(propertyPath);
    return module;
}

// The zero red, green and blue have no effect, because OnUpdate hands a canvas group the alpha
// alone.
PooledModule<ColorModule> ColorModule::Get(engine::ui::CanvasGroup& target, float alpha) {
    return Get(engine::Color(0, 0, 0, alpha), std::nullopt, TargetType::CanvasGroup, true, &target,
               nullptr, nullptr, nullptr, 0, {});
}

// In Color mode GetGradientIfPossible gives nullopt, so the module blends towards color.Color();
// in Gradient mode ColorAt follows the gradient and the single colour plays no part.
PooledModule<ColorModule> ColorModule::Get(engine::ui::Graphic& target,
                                           const ColorAggregator& color, bool modifyOnlyAlpha) {
    return Get(color.Color(), color.GetGradientIfPossible(), TargetType::Graphic, modifyOnlyAlpha,
               nullptr, &target, nullptr, nullptr, 0, {});
}

PooledModule<ColorModule> ColorModule::Get(engine::Material& target, const ColorAggregator& color,
                                           bool modifyOnlyAlpha) {
    return Get(color.Color(), color.GetGradientIfPossible(), TargetType::Material, modifyOnlyAlpha,
               nullptr, nullptr, &target, nullptr, 0, {});
}

PooledModule<ColorModule> ColorModule::Get(engine::Renderer& target, const ColorAggregator& color,
                                           bool modifyOnlyAlpha) {
    return Get(color.Color(), color.GetGradientIfPossible(), TargetType::Renderer, modifyOnlyAlpha,
               nullptr, nullptr, nullptr, &target, 0, {});
}

// Takes a renderer like the form above, but writes through a property block for slot materialIndex
// instead of changing a material. An index out of range is accepted here and throws in Activate.
PooledModule<ColorModule> ColorModule::Get(engine::Renderer& target, const ColorAggregator& color,
                                           std::string colorProprtyPath, int materialIndex,
                                           bool modifyOnlyAlpha) {
    return Get(color.Color(), color.GetGradientIfPossible(), TargetType::PropertyBlock,
               modifyOnlyAlpha, nullptr, nullptr, nullptr, &target, materialIndex,
               std::move(colorProprtyPath));
}

// Takes the start colour from the target, so the blend begins at whatever the target holds at
// activation. The target field that matches _targetType must be set by then.
void ColorModule::Activate() {
    switch (_targetType) {
    case TargetType::CanvasGroup:
        // A canvas group offers just an alpha, so the flag is forced on whatever the settings say.
        _modifyOnlyAlpha = true;
        _from = engine::Color(0, 0, 0, _canvasGroupTarget->alpha());
        break;
    case TargetType::Graphic:
        _from = _graphicTarget->color();
        break;
    case TargetType::Material:
        _from = _materialTarget->color();
        break;
    case TargetType::Renderer: {
        engine::Material* material = _rendererTarget->material();
        if (material == nullptr)
            throw engine::InvalidOperationException(fmt::format(
                "ColorModule: the renderer of \"{}\" has no material", _rendererTarget->name()));
        _from = material->color();
        break;
    }
    case TargetType::PropertyBlock: {
        engine::Renderer& renderer = *_rendererTarget;
        // Tested before the index is used on sharedMaterials below: with 2 materials, 0 and 1 pass
        // while -1 and 2 throw.
        if (_materialIndex < 0 || _materialIndex >= renderer.materialCount())
            throw engine::ArgumentOutOfRangeException(
                fmt::format("ColorModule: material index {} is outside the {} materials of \"{}\"",
                            _materialIndex, renderer.materialCount(), renderer.name()),
                "materialIndex");
        if (!_materialPropertyBlock)
            _materialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
        // Resolved once per activation so that OnUpdate can write by id; an empty path means
        // _Color.
        _colorPorpertyId =
            engine::PropertyToID(_colorPropertyPath.empty() ? COLOR_PROP : _colorPropertyPath);
        // When the renderer already has a block, the start colour is read from it. Loading it also
        // keeps its other properties in the block that OnUpdate sends back.
        if (renderer.HasPropertyBlock()) {
            renderer.GetPropertyBlock(*_materialPropertyBlock, _materialIndex);
            _from = _materialPropertyBlock->GetColor(_colorPorpertyId);
        } else {
            // With no block set, the start comes from the shared material in that slot; a slot
            // without a material starts from transparent black.
            engine::Material* shared = renderer.sharedMaterials()[std::size_t(_materialIndex)];
            _from =
                shared != nullptr ? shared->GetColor(_colorPorpertyId) : engine::Color(0, 0, 0, 0);
        }
        break;
    }
    // Reached when _targetType holds a number outside the five named values, for example 7.
    default:
        throw engine::ArgumentOutOfRangeException(
            fmt::format("ColorModule: {} is not a target type", static_cast<int>(_targetType)),
            "targetType");
    }
    // The override replaces _color itself, so the change lasts beyond this activation and goes
    // along in CopyValuesTo. The gradient override works differently: ColorAt picks it at
    // evaluation and leaves _gradient alone.
    if (_overrideColor) _color = _colorOverride;
    _to = _color;
}

// A gradient ignores _from and _to and is read straight at progress. The plain blend is not
// clamped, so an easing that overshoots carries through: from alpha 0 to 0.8, progress 1.25 gives
// 1.0.
engine::Color ColorModule::ColorAt(float progress) const {
    if (_useGradient) return (_overrideColor ? _gradientOverride : _gradient).Evaluate(progress);
    return engine::LerpUnclamped(_from, _to, progress);
}

namespace {
// Material::SetColor(Color) looks the name up (under a lock) on every call; a step writes by id.
int MainColorId() {
    static const int id = engine::PropertyToID(ColorModule::COLOR_PROP);
    return id;
}
} // namespace

void ColorModule::OnUpdate(float tweenProgress) {
    engine::Color color = ColorAt(tweenProgress);
    // The blend runs on all four channels, then red, green and blue are put back to the start.
    // From (0.2, 0.4, 0.6, 1) to (1, 1, 1, 0), progress 0.5 writes (0.2, 0.4, 0.6, 0.5).
    if (_modifyOnlyAlpha) color = engine::Color(_from.r, _from.g, _from.b, color.a);
    switch (_targetType) {
    case TargetType::CanvasGroup:
        _canvasGroupTarget->SetAlpha(color.a);
        break;
    case TargetType::Graphic:
        _graphicTarget->SetColor(color);
        break;
    case TargetType::Material:
        _materialTarget->SetColor(MainColorId(), color);
        break;
    case TargetType::Renderer:
        _rendererTarget->material()->SetColor(MainColorId(), color);
        break;
    case TargetType::PropertyBlock:
        // Both calls are needed: the first changes the module's own block, the second hands that
        // block to the renderer.
        _materialPropertyBlock->SetColor(_colorPorpertyId, color);
        _rendererTarget->SetPropertyBlock(*_materialPropertyBlock, _materialIndex);
        break;
    // No throw here; Activate already refuses unknown types.
    default:
        break;
    }
}

// The block is cleared before the module goes back: the pool may drop (delete) it.
void ColorModule::Dispose() {
    // Emptying it also means that a later activation on a renderer without a block starts with no
    // properties left from this use.
    if (_materialPropertyBlock) _materialPropertyBlock->Clear();
    TweenModule::Dispose();
}

// Copies the settings but not _from, _to, the property block or _colorPorpertyId, which belong to
// one activation; the copy gets its own when it is activated. A new setting has to be added here
// too, or copies will lack it.
void ColorModule::CopyValuesTo(ColorModule& to) const {
    to._targetType = _targetType;
    to._modifyOnlyAlpha = _modifyOnlyAlpha;
    to._materialTarget = _materialTarget;
    to._useGradient = _useGradient;
    to._overrideColor = _overrideColor;
    to._color = _color;
    to._gradient = _gradient;
    to._canvasGroupTarget = _canvasGroupTarget;
    to._graphicTarget = _graphicTarget;
    to._rendererTarget = _rendererTarget;
    to._materialIndex = _materialIndex;
    to._colorPropertyPath = _colorPropertyPath;
    to._colorOverride = _colorOverride;
    to._gradientOverride = _gradientOverride;
}

// Exposes the same fourteen settings that CopyValuesTo copies; the state made by Activate stays
// out.
void ColorModule::Reflect(engine::Reflector& r) {
    r.Field("_targetType", _targetType);
    r.Field("_modifyOnlyAlpha", _modifyOnlyAlpha);
    r.Field("_materialTarget", _materialTarget);
    r.Field("_useGradient", _useGradient);
    r.Field("_overrideColor", _overrideColor);
    r.Field("_color", _color);
    r.Field("_gradient", _gradient);
    r.Field("_canvasGroupTarget", _canvasGroupTarget);
    r.Field("_graphicTarget", _graphicTarget);
    r.Field("_rendererTarget", _rendererTarget);
    r.Field("_materialIndex", _materialIndex);
    r.Field("_colorPropertyPath", _colorPropertyPath);
    r.Field("_colorOverride", _colorOverride);
    r.Field("_gradientOverride", _gradientOverride);
}

} // namespace korvane::Tweening

// The first name in each pair is a field name as given in Reflect, so a renamed field has to
// change in both places. Colour and gradient are bound to the override fields, which take effect
// when _overrideColor is true.
KORVANE_REGISTER_TYPE(korvane::Tweening::ColorModule, korvane::Tweening::ITweenModule, Tweening,
                      korvane::Tweening::BlackboardBindings{
                          {{"_canvasGroupTarget", "canvasGroupTarget"},
                           {"_graphicTarget", "graphicTarget"},
                           {"_rendererTarget", "rendererTarget"},
                           {"_materialIndex", "materialIndex"},
                           {"_colorPropertyPath", "propertyPath"},
                           {"_colorOverride", "color"},
                           {"_gradientOverride", "gradient"}}});
