#pragma once
// A burst of sprite particles drawn in the canvas: Play emits burstCount particles at the
// object's pivot, spreading out evenly around it at startSpeed and slowing to rest over lifetime.
// They move with the object (so one placed right after it was enabled bursts where it was put).
// With an attractor target they are pulled onto the target's position from attractorDelay on and
// arrive attractorDuration later (coins flying to a counter). It steps with the scaled frame time,
// or the unscaled one in TimeScale::Unscaled, and raises stopped once its last particle is gone.
//   { "type": "UIParticleImage", "burstCount": 12, "attractorTarget": "#ui/Money", "timeScale": 1 }
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/Graphic.h"

#include <vector>

namespace engine::ui {

class UIParticleImage final : public Graphic {
public:
    // The numbers are the ones stored in data.
    enum class TimeScale { Normal = 0, Unscaled = 1 };

    // In screen pixels (origin bottom-left): the velocity it was emitted with and where it is.
    struct Particle {
        Vector2 velocity{0, 0};
        Vector2 position{0, 0};
        float age = 0;
    };

    UIParticleImage();

    Sprite* sprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Transform* attractorTarget() const { return _attractorTarget.Get(); }
    void SetAttractorTarget(Transform* target) { _attractorTarget = target; }
    TimeScale timeScale() const { return _timeScale; }
    void SetTimeScale(TimeScale mode) { _timeScale = mode; }

    bool playOnAwake = true;
    int burstCount = 10;
    // Seconds until a particle comes to rest (and, without a target, disappears).
    float lifetime = 1;
    // Canvas units.
    float startSize = 40;
    // Canvas units per second.
    float startSpeed = 300;
    // Seconds after emission when the pull towards the target begins, and how long it takes.
    float attractorDelay = 0.3f;
    float attractorDuration = 0.5f;

    // Raised when the last particle of a burst is gone (not when the image is disabled).
    Event<void()> stopped;

    void Play();
    // Removes every particle at once, raising stopped if it was playing.
    void Stop();
    bool isPlaying() const { return _playing; }
    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    void Draw(const GraphicDrawContext& context) const override;
    void OnGraphicEnable() override;
    void OnGraphicDisable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // Advances every particle; answers whether it is done.
    bool Advance(Particle& particle, float delta, Vector2 origin, Vector2 target) const;
    // The object's pivot in screen pixels.
    Vector2 Origin();

    Ref<Sprite> _sprite;
    Ref<Transform> _attractorTarget;
    TimeScale _timeScale = TimeScale::Normal;
    std::vector<Particle> _particles;
    bool _playing = false;
};

} // namespace engine::ui
