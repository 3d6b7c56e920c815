#pragma once
// A component of which one instance lives at a time: T (`class Music : public
// MonoSingleton<Music>`) is reached through `instance`. A later one destroys its own scene
// object when it wakes, so the first stays; with `persistent` the instance's object is kept
// across scene loads. Subclasses hear the outcome through OnSingletonAwake and
// OnSingletonDestroy instead of overriding Awake and OnDestroy; a subclass's Reflect lists
// MonoSingleton's field first by calling MonoSingleton<T>::Reflect(r).
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"

#include <type_traits>

namespace korvane::SceneManagement {

template <class T> class MonoSingleton : public engine::Component {
public:
    static constexpr const char* PERSISTENT_TOOLTIP =
        "Presists over scenes. If Root scene loaded again will not be re-initialized";

    // Empty until an instance wakes, and again once it is destroyed (a new run starts empty).
    static inline engine::Ref<T> instance;
    static bool IsOnScene() { return bool(instance); }

    bool persistent = false;

    void Reflect(engine::Reflector& r) override { r.Field("persistent", persistent); }

protected:
    // isInstance is false for a later one, whose object is already on its way out.
    virtual void OnSingletonAwake(bool isInstance) {}
    // wasInstance is true when this was the instance (now cleared).
    virtual void OnSingletonDestroy(bool wasInstance) {}

    void Awake() final {
        static_assert(std::is_base_of_v<MonoSingleton, T>,
                      "T is the singleton class: class Music : MonoSingleton<Music>");
        if (instance) {
            engine::Destroy(gameObject());
            OnSingletonAwake(false);
            return;
        }
        instance = engine::Ref<T>(static_cast<T&>(*this));
        if (persistent) engine::DontDestroyOnLoad(gameObject());
        OnSingletonAwake(true);
    }

    void OnDestroy() final {
        const bool wasInstance = instance.Get() == static_cast<T*>(this);
        if (wasInstance) instance.Reset();
        OnSingletonDestroy(wasInstance);
    }
};

} // namespace korvane::SceneManagement
