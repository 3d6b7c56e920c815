/*
 * Emits a ring of particles and works out each position from its age every frame instead of adding
 * up steps. Play fills the list, Update ages it through Advance and drops finished particles, and
 * Draw puts a quad at each remaining one. An emptied list ends the burst through Stop, which
 * raises the event.
 */
#include "engine/ui/canvas/UIParticleImage.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

#include <cmath>
#include <numbers>

ENGINE_REGISTER_TYPE(engine::ui::UIParticleImage, engine::ui::Graphic, "UIParticleImage",
                     "engine.UI.UIParticleImage", "engine");

namespace engine::ui {

UIParticleImage::UIParticleImage() { SetRaycastTarget(false); }

Vector2 UIParticleImage::Origin() {
    // The rectangle chain is applied before the position is read, so a placement made this frame
    // counts.
    RectTransform::Of(gameObject()).ApplyChain();
    return Vector2(transform().position());
}

void UIParticleImage::Play() {
    const Vector2 origin = Origin();
    const float pixelsPerUnit = transform().lossyScale().x;
    // A negative count would become a huge size in reserve. With no particles the burst still
    // starts, and the next Update ends it and raises stopped.
    const int count = burstCount < 0 ? 0 : burstCount;
    _particles.clear();
    _particles.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Dividing by the count keeps the last particle off the first: four go out at 0, 90, 180
        // and 270 degrees.
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(count);
        const Vector2 velocity =
            Vector2(std::cos(angle), std::sin(angle)) * startSpeed * pixelsPerUnit;
        _particles.push_back({velocity, origin, 0});
    }
    _playing = true;
}

void UIParticleImage::Stop() {
    _particles.clear();
    if (!_playing) return;
    // Cleared before the event, so a listener may call Play again without its new burst being
    // marked as stopped.
    _playing = false;
    stopped.Invoke();
}

bool UIParticleImage::Advance(Particle& particle, float delta, Vector2 origin,
                              Vector2 target) const {
    particle.age += delta;
    // Slowing evenly to rest at lifetime: the distance is v·t − v·t²/(2·lifetime).
    const float rest = lifetime > 0 ? lifetime : 0;
    // Age is capped at the lifetime, since the parabola would turn back after it. With lifetime 1
    // and speed 300, a particle is 112.5 out at 0.5 s and rests at 150.
    const float moving = std::min(particle.age, rest);
    const float travelled = rest > 0 ? moving - moving * moving / (2 * rest) : 0;
    const Vector2 free = origin + particle.velocity * travelled;
    if (!_attractorTarget.Get()) {
        particle.position = free;
        return particle.age >= rest;
    }
    // Without a duration the pull jumps from 0 to 1 once the delay has passed.
    const float pull = attractorDuration > 0
                           ? Mathf::Clamp01((particle.age - attractorDelay) / attractorDuration)
                           : (particle.age >= attractorDelay ? 1.0f : 0.0f);
    // Smoothstep eases both ends: a pull of 0.25 gives about 0.16. The blend starts from the free
    // path, which may still be moving, and at 1 lands exactly on the target. With a target the
    // particle ends there, by default at 0.3 + 0.5 = 0.8 s, whatever its lifetime.
    const float eased = pull * pull * (3 - 2 * pull);
    particle.position = free + (target - free) * eased;
    return pull >= 1;
}

void UIParticleImage::Update() {
    if (!_playing) return;
    const float delta =
        _timeScale == TimeScale::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    Vector2 target(0, 0);
    if (Transform* attractor = _attractorTarget.Get()) {
        if (auto* rect = attractor->gameObject().GetComponent<RectTransform>()) rect->ApplyChain();
        target = Vector2(attractor->position());
    }
    const Vector2 origin = Origin();
    std::erase_if(_particles,
                  [&](Particle& particle) { return Advance(particle, delta, origin, target); });
    if (_particles.empty()) Stop();
}

void UIParticleImage::Draw(const GraphicDrawContext& context) const {
    Rect uv;
    const Texture2D* texture = Image::TextureOf(_sprite.Get(), uv);
    const float size = startSize * context.scale;
    const Color colour = DrawnColor(context.alpha);
    for (const Particle& particle : _particles)
        context.list.AddRect(
            context.ToList(Rect(particle.position - Vector2(size * 0.5f), Vector2(size))), colour,
            texture, uv);
}

void UIParticleImage::OnGraphicEnable() {
    if (playOnAwake) Play();
}

// A disabled image is done with its burst, without telling anyone: a pool that takes it back
// asked for that itself.
void UIParticleImage::OnGraphicDisable() {
    _particles.clear();
    _playing = false;
}

void UIParticleImage::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", _sprite);
    r.Field("attractorTarget", _attractorTarget);
    r.Field("timeScale", _timeScale);
    r.Field("playOnAwake", playOnAwake);
    r.Field("burstCount", burstCount);
    r.Field("lifetime", lifetime);
    r.Field("startSize", startSize);
    r.Field("startSpeed", startSpeed);
    r.Field("attractorDelay", attractorDelay);
    r.Field("attractorDuration", attractorDuration);
}

} // namespace engine::ui
