#pragma once
// A service integration under an IntegrationManager: the manager finds it among its children at
// creation and calls Init with itself. IntegrationInstance<> is the kind the manager gathers;
// IntegrationInstance<T> also keeps the last created T in Instance, so game code reaches an
// integration without a reference:
//   if (auto* analytics = game::AnalyticsManager::Instance.Get()) analytics->LevelFailed();
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class IntegrationManager;

template <class T = void> class IntegrationInstance;

template <> class IntegrationInstance<void> : public engine::Component {
public:
    virtual void Init(IntegrationManager& root) = 0;
};

template <class T> class IntegrationInstance : public IntegrationInstance<void> {
public:
    // Empty until a T was created, and again once the last created one is destroyed.
    static inline engine::Ref<T> Instance;

protected:
    // Derived types that override Awake must call this one.
    void Awake() override { Instance = static_cast<T*>(this); }
};

} // namespace game
