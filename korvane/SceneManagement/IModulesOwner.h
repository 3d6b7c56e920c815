#pragma once
// A component whose modules (IModule<OwnerType> components on its object and below) it finds
// and initialises. ModulesOwnerBehaviour is the implementation; AddNewModule<ModuleType>() lives
// there, since a member template cannot be virtual.
#include "korvane/SceneManagement/IModule.h"

#include <vector>

namespace korvane::SceneManagement {

template <class OwnerType> class ModulesContainer;

template <class OwnerType> class IModulesOwner {
public:
    using ModuleList = std::vector<IModule<OwnerType>*>;

    virtual ~IModulesOwner() = default;
    virtual ModulesContainer<OwnerType>& Modules() = 0;
    // Gives the module its owner, runs its LateInit, and its DelayedInit one frame later.
    virtual void RegisterModule(IModule<OwnerType>& module) = 0;
    // Every module now on the owner's object and its descendants, in hierarchy order. The list
    // is one object refilled by every call: copy it to keep it.
    virtual const ModuleList& FindAllModules() = 0;
};

} // namespace korvane::SceneManagement
