#pragma once
// The modules of one owner, looked up by type. Every query asks the owner afresh
// (FindAllModules), so it sees modules added or removed since the last one.
#include "engine/core/Generator.h"
#include "korvane/SceneManagement/IModulesOwner.h"

namespace korvane::SceneManagement {

template <class OwnerType> class ModulesContainer {
public:
    using ModuleList = typename IModulesOwner<OwnerType>::ModuleList;

    explicit ModulesContainer(IModulesOwner<OwnerType>& owner) : _owner(owner) {}
    ModulesContainer(const ModulesContainer&) = delete;
    ModulesContainer& operator=(const ModulesContainer&) = delete;

    // The owner's shared list (see IModulesOwner::FindAllModules); walk the container with
    // `for (auto* module : modules.EnumerateAll())`.
    const ModuleList& EnumerateAll() const { return _owner.FindAllModules(); }

    // The first module that is a ModuleType, nullptr when none is.
    template <class ModuleType> ModuleType* Get() const {
        for (IModule<OwnerType>* module : EnumerateAll())
            if (auto* match = dynamic_cast<ModuleType*>(module)) return match;
        return nullptr;
    }
    template <class ModuleType> bool TryGet(ModuleType*& result) const {
        result = Get<ModuleType>();
        return result != nullptr;
    }
    // Every module that is a ModuleType, in order, found as the caller pulls: the owner is asked
    // when the walk starts, not when GetAll is called. Walks by index, so a FindAllModules call
    // during the walk (which refills the list) cannot leave it on freed memory.
    template <class ModuleType> engine::Generator<ModuleType*> GetAll() const {
        const ModuleList& modules = EnumerateAll();
        for (std::size_t i = 0; i < modules.size(); ++i)
            if (auto* match = dynamic_cast<ModuleType*>(modules[i])) co_yield match;
    }

private:
    IModulesOwner<OwnerType>& _owner;
};

} // namespace korvane::SceneManagement
