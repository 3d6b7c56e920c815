/*
 * Takes coin bursts from the currency's pool and places them in the interface. The shorter
 * overloads fill in a unit scale or the default parent, and all end in the one that takes both a
 * parent and a scale, which alone touches the pool. The default parent and the conversion from
 * world to interface come from the scene's UiWorldLinkerHelper.
 */
#include "game/menus/CurrencyContainer.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/feedback/UiWorldLinkerHelper.h"
#include "korvane/Core/EditorAttributes.h"

namespace game {

namespace {

constexpr engine::Vector3 kUnitScale{1, 1, 1};

// Looked up on each call and not kept, so a replaced linker is picked up. The exception names the
// currency, which leads to the asset that asked.
UiWorldLinkerHelper& Linker(const CurrencyContainer& currency) {
    UiWorldLinkerHelper* linker = UiWorldLinkerHelper::instance.Get();
    if (!linker)
        throw engine::InvalidOperationException(
            "The currency " + currency.name() +
            " has nowhere to show its coins: no UiWorldLinkerHelper in the scene.");
    return *linker;
}

engine::Transform& DefaultParent(const CurrencyContainer& currency) {
    return Linker(currency).GetParentTransform(UiWorldLinkerHelper::FX_ATTRACTOR_PARENT);
}

} // namespace

PoolableParticleImage* CurrencyContainer::PlayAttractor(engine::Transform& parent,
                                                        engine::Vector3 position,
                                                        engine::Vector3 scale,
                                                        TimeScale timeScale) {
    PoolableParticleImage* burst = attractorPoolFX.Get();
    // Tested before anything is placed; the other overloads pass the null on, so their callers
    // must expect it too.
    if (!burst) {
        engine::Log::Error("The coin pool of the currency " + name() +
                           " handed out something that is not a PoolableParticleImage.");
        return nullptr;
    }
    engine::Transform& placed = burst->transform();
    // The parent comes first: the local scale is relative to it, and a later change of parent
    // could alter a burst already placed.
    placed.SetParent(&parent);
    placed.SetPosition(position);
    placed.SetLocalScale(scale);
    // Set on each play, since a pooled burst may last have run in another time mode. A burst
    // without a particle is still placed and returned.
    if (engine::ui::UIParticleImage* particle = burst->Particle())
        particle->SetTimeScale(timeScale);
    return burst;
}

PoolableParticleImage* CurrencyContainer::PlayAttractor(engine::Vector3 position,
                                                        engine::Vector3 scale,
                                                        TimeScale timeScale) {
    // The parent is found before the pool is asked, so a missing linker throws without a burst
    // having been taken.
    return PlayAttractor(DefaultParent(*this), position, scale, timeScale);
}

PoolableParticleImage* CurrencyContainer::PlayAttractor(engine::Vector3 position,
                                                        TimeScale timeScale) {
    return PlayAttractor(position, kUnitScale, timeScale);
}

PoolableParticleImage* CurrencyContainer::PlayAttractor(engine::Transform& parent,
                                                        engine::Vector3 position,
                                                        TimeScale timeScale) {
    return PlayAttractor(parent, position, kUnitScale, timeScale);
}

PoolableParticleImage* CurrencyContainer::PlayAttractorFromWorld(engine::Vector3 worldPosition,
                                                                 TimeScale timeScale) {
    // Converted first, because the overload called next passes its position on unchanged.
    const engine::Vector3 onInterface = Linker(*this).ConvertToUiPosition(worldPosition);
    return PlayAttractor(onInterface, kUnitScale, timeScale);
}

void CurrencyContainer::Reflect(engine::Reflector& r) {
    r.Field("icon", icon);
    r.Field("currency", currency);
    r.Field("attractorPoolFX", attractorPoolFX);
}

} // namespace game

GAME_REGISTER_TYPE(game::CurrencyContainer, engine::DataAsset,
                   korvane::Core::CreateAssetWindowAttribute("Game/", "CurrencyContainer"));
