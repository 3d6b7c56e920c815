#pragma once
// A part of an owner component that the owner finds below itself and initialises in three
// phases: Init(owner) for every module, then LateInit for every module, then DelayedInit a frame
// later (ModulesOwnerBehaviour). IModule<> is the owner-free surface, IModule<OwnerType> adds the
// owner.
namespace korvane::SceneManagement {

template <class OwnerType = void> class IModule;

template <> class IModule<void> {
public:
    virtual ~IModule() = default;
    // Every module of the owner has its owner when this runs.
    virtual void LateInit() = 0;
    // One frame after LateInit.
    virtual void DelayedInit() = 0;
};

template <class OwnerType> class IModule : public virtual IModule<> {
public:
    // nullptr before Init, and once the owner is gone.
    virtual OwnerType* Owner() const = 0;
    virtual void Init(OwnerType& owner) = 0;
};

} // namespace korvane::SceneManagement
