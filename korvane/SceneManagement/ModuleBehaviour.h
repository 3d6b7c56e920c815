#pragma once
// A module component: its owner (a ModulesOwnerBehaviour<OwnerType> on its object or above)
// hands itself over with Init(owner), which then calls the subclass's Init(). The owner is held
// as a Ref, so Owner() is nullptr once the owner is destroyed.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/SceneManagement/IModule.h"

namespace korvane::SceneManagement {

template <class OwnerType> class ModuleBehaviour : public engine::Component,
                                                   public IModule<OwnerType> {
public:
    OwnerType* Owner() const override { return _owner.Get(); }
    void Init(OwnerType& owner) override {
        _owner = engine::Ref<OwnerType>(owner);
        Init();
    }

protected:
    // The subclass's part of Init(owner); Owner() is set.
    virtual void Init() = 0;

private:
    engine::Ref<OwnerType> _owner;
};

} // namespace korvane::SceneManagement
