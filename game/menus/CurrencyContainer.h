#pragma once
// A currency: the saved amount, its icon, and the pool of coin bursts that fly to its counter on
// screen. The bursts are put under the interface linker's "FX_ATTRACTOR_PARENT" and go back to the
// pool by themselves when their particles stop.
//   { "type": "CurrencyContainer", "guid": "...", "icon": "sprites/Coin.asset.json",
//     "currency": { "_property": "models/PlayerProgress.asset.json#money" },
//     "attractorPoolFX": { "_pool": "pooling/CoinBurst.asset.json" } }
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "game/feedback/PoolableParticleImage.h"
#include "korvane/MVVM/Property.h"
#include "korvane/Pooling/PoolObjectReference.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace game {

class CurrencyContainer final : public engine::DataAsset {
public:
    using TimeScale = engine::ui::UIParticleImage::TimeScale;

    engine::Ref<engine::Sprite> icon;
    korvane::MVVM::Property<int> currency;
    korvane::Pooling::PoolObjectReference<PoolableParticleImage> attractorPoolFX;

    // A burst from the pool under parent at the world position, with that local scale and time
    // mode. nullptr (logged) when the pool hands out something that is not a burst.
    PoolableParticleImage* PlayAttractor(engine::Transform& parent, engine::Vector3 position,
                                         engine::Vector3 scale, TimeScale timeScale);
    // Under the default parent; throws InvalidOperationException without an interface linker.
    PoolableParticleImage* PlayAttractor(engine::Vector3 position, engine::Vector3 scale,
                                         TimeScale timeScale);
    PoolableParticleImage* PlayAttractor(engine::Vector3 position, TimeScale timeScale);
    PoolableParticleImage* PlayAttractor(engine::Transform& parent, engine::Vector3 position,
                                         TimeScale timeScale);
    // From a point of the game world: where the interface shows it, under the default parent.
    PoolableParticleImage* PlayAttractorFromWorld(engine::Vector3 worldPosition,
                                                  TimeScale timeScale);

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
