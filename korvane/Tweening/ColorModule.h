/*
 * Declares the settings and the run state of a colour tween that can be pooled. The public fields
 * say what to change and towards which colour; a Get form or CopyValuesTo fills them, and Reflect
 * exposes them. Activate derives the private start, end and property id from them, and OnUpdate
 * reads both groups. Changing _color after activation therefore does not alter a running blend,
 * because _to was taken earlier.
 */
#pragma once
// Blends a colour from its value at activation to a colour (or along a gradient) on an interface
// group's alpha, an interface graphic, a material, a renderer's own material instance, or one
// colour property of a renderer's property block.
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "korvane/Tweening/ColorAggregator.h"
#include "korvane/Tweening/TweenModule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Material;
class MaterialPropertyBlock;
class Renderer;
namespace ui {
class CanvasGroup;
class Graphic;
} // namespace ui
} // namespace engine

namespace korvane::Tweening {

// Selects the target field that Activate reads and OnUpdate writes; the other target fields are
// ignored. Renderer and PropertyBlock both use _rendererTarget.
enum class ColorTargetType : std::int32_t {
    CanvasGroup = 0,
    Graphic = 1,
    Material = 2,
    Renderer = 3,
    PropertyBlock = 4
};

class ColorModule final : public TweenModule<ColorModule> {
public:
    using TargetType = ColorTargetType;
    // The property used when _colorPropertyPath is empty, and the one OnUpdate writes for Material
    // and Renderer targets.
    static constexpr const char* COLOR_PROP = "_Color";

    ColorModule();
    ColorModule(const ColorModule& other);
    ColorModule& operator=(const ColorModule& other);
    ~ColorModule() override;

    // The full form that the others forward to. Targets that targetType does not use may be null;
    // a gradient, when given, takes precedence over color.
    static PooledModule<ColorModule>
    Get(engine::Color color, std::optional<engine::Gradient> gradient, TargetType targetType,
        bool modifyOnlyAlpha, engine::ui::CanvasGroup* canvasGroupTarget,
        engine::ui::Graphic* graphicTarget, engine::Material* materialTarget,
        engine::Renderer* rendererTarget, int materialIndex, std::string propertyPath);
    // The group's alpha only: the colour is (0, 0, 0, alpha).
    static PooledModule<ColorModule> Get(engine::ui::CanvasGroup& target, float alpha);
    static PooledModule<ColorModule> Get(engine::ui::Graphic& target, const ColorAggregator& color,
                                         bool modifyOnlyAlpha = false);
    static PooledModule<ColorModule> Get(engine::Material& target, const ColorAggregator& color,
                                         bool modifyOnlyAlpha = false);
    static PooledModule<ColorModule> Get(engine::Renderer& target, const ColorAggregator& color,
                                         bool modifyOnlyAlpha = false);
    // An empty path selects COLOR_PROP; materialIndex counts from 0.
    static PooledModule<ColorModule> Get(engine::Renderer& target, const ColorAggregator& color,
                                         std::string colorProprtyPath, int materialIndex = 0,
                                         bool modifyOnlyAlpha = false);

    bool RelativeValues() const override { return false; }
    void OnUpdate(float tweenProgress) override;
    void Dispose() override;
    void CopyValuesTo(ColorModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    // Without a gradient this needs a prior activation, as it blends between _from and _to.
    engine::Color ColorAt(float progress) const;

    TargetType _targetType = TargetType::Material;
    bool _modifyOnlyAlpha = false;
    engine::Ref<engine::Material> _materialTarget;
    bool _useGradient = false;
    // Makes _colorOverride and _gradientOverride stand in for _color and _gradient; _useGradient
    // still decides between colour and gradient.
    bool _overrideColor = false;
    engine::Color _color{1, 1, 1, 1};
    engine::Gradient _gradient;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroupTarget;
    engine::Ref<engine::ui::Graphic> _graphicTarget;
    engine::Ref<engine::Renderer> _rendererTarget;
    // Read for PropertyBlock targets alone.
    std::int32_t _materialIndex = 0;
    std::string _colorPropertyPath;
    engine::Color _colorOverride{1, 1, 1, 1};
    engine::Gradient _gradientOverride;

protected:
    void Activate() override;

private:
    // Both ends are set by Activate and are neither reflected nor copied.
    engine::Color _from{0, 0, 0, 0};
    engine::Color _to{0, 0, 0, 0};
    // Made on first use and kept across reuse from the pool.
    std::unique_ptr<engine::MaterialPropertyBlock> _materialPropertyBlock;
    std::int32_t _colorPorpertyId = 0;
};

} // namespace korvane::Tweening
