#pragma once
// An owner component of modules: before its first frame it finds every IModule<OwnerType> on its
// object and descendants (inactive ones too) and initialises them in three phases, each over the
// whole list before the next: Init(owner), LateInit(), and one frame later DelayedInit(). A module
// added later (AddNewModule, RegisterModule) gets the same three phases on its own. OwnerType is
// the owner class itself: `class Ship : public ModulesOwnerBehaviour<Ship>`. A subclass that
// overrides Start calls ModulesOwnerBehaviour::Start(), or its modules are never initialised.
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "korvane/Core/DelayedCall.h"
#include "korvane/SceneManagement/IModulesOwner.h"
#include "korvane/SceneManagement/ModulesContainer.h"

#include <type_traits>
#include <vector>

namespace korvane::SceneManagement {

template <class OwnerType> class ModulesOwnerBehaviour : public engine::Component,
                                                         public IModulesOwner<OwnerType> {
public:
    using ModuleList = typename IModulesOwner<OwnerType>::ModuleList;

    ModulesContainer<OwnerType>& Modules() override { return _modules; }

    // Attaches a new ModuleType to the owner's object (its Awake and OnEnable run first) and
    // registers it.
    template <class ModuleType> ModuleType& AddNewModule() {
        ModuleType& module = gameObject().template AddComponent<ModuleType>();
        RegisterModule(module);
        return module;
    }

    void RegisterModule(IModule<OwnerType>& module) override {
        module.Init(Self());
        module.LateInit();
        Core::DelayedCall::WaitForFrame(*this, [pending = Pending(module)] { pending.Run(); });
    }

    const ModuleList& FindAllModules() override {
        gameObject().GetComponentsInChildren(true, _modulesQueryCache);
        return _modulesQueryCache;
    }

protected:
    void Start() override { InitModules(); }

    void InitModules() {
        // A snapshot: a module's Init may query the modules, which refills the shared list.
        std::vector<PendingInit> snapshot;
        for (IModule<OwnerType>* module : Modules().EnumerateAll())
            snapshot.push_back(Pending(*module));
        for (const PendingInit& pending : snapshot) pending.module->Init(Self());
        for (const PendingInit& pending : snapshot) pending.module->LateInit();
        Core::DelayedCall::WaitForFrame(*this, [snapshot = std::move(snapshot)] {
            for (const PendingInit& pending : snapshot) pending.Run();
        });
    }

private:
    // A module waiting for its DelayedInit; a module component destroyed in the meantime is
    // skipped, since it cannot be reached any more.
    struct PendingInit {
        IModule<OwnerType>* module = nullptr;
        engine::Ref<engine::Object> alive; // empty for a module that is no engine object
        void Run() const {
            if (alive.IsEmpty() || alive) module->DelayedInit();
        }
    };
    static PendingInit Pending(IModule<OwnerType>& module) {
        return {&module, engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(&module))};
    }

    OwnerType& Self() {
        static_assert(std::is_base_of_v<ModulesOwnerBehaviour, OwnerType>,
                      "OwnerType is the owner class: class Ship : ModulesOwnerBehaviour<Ship>");
        return static_cast<OwnerType&>(*this);
    }

    ModulesContainer<OwnerType> _modules{*this};
    ModuleList _modulesQueryCache;
};

} // namespace korvane::SceneManagement
