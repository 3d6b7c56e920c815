// Load-time checks of the pool assets, so broken pool content stops the game and the validator
// with the file and field instead of surfacing as a logged start-up error and a missing pool.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/scene/GameObject.h"
#include "korvane/Pooling/PoolingProjectSettings.h"
#include "korvane/Pooling/UniversalPoolObject.h"

#include <string>

namespace korvane::Pooling {

namespace {

// Cuts the asset path at the first '#', so "pools/Coins.asset.json#Coins" gives
// "pools/Coins.asset.json". With no '#', find returns npos and the whole path is kept.
std::string FileOf(const engine::DataAsset& asset) {
    const std::string& path = asset.assetPath();
    return path.substr(0, path.find('#'));
}

void CheckConfig(PoolObject<>& pool) {
    const PoolConfig& config = pool.Config();
    // Pairs each value with its field name so the error can point at the nested field, such as
    // _config.maxSize. Zero passes, as it does in PoolConfig::Validate.
    for (auto [field, value] : {std::pair{"defaultCapacity", config.defaultCapacity},
                                std::pair{"maxSize", config.maxSize}})
        if (value < 0)
            throw engine::AssetException(FileOf(pool), pool.name(), std::string("_config.") + field,
                                         "is " + std::to_string(value) + "; it must be 0 or more");
}

void CheckTemplate(PoolObject<>& pool) {
    engine::Component* source = pool.ElementTemplateComponent();
    if (!source)
        throw engine::AssetException(FileOf(pool), pool.name(), "_elementTemplate",
                                     "a pool asset needs an element template");
    auto* universal = dynamic_cast<UniversalPoolObject*>(&pool);
    // The target type is data only in a UniversalPoolObject; for other pool assets the check ends
    // with the template being present.
    if (!universal) return;
    // Resolved before the template is compared: IsTargetOrDerived is false for a null target, so
    // an unknown type would otherwise be reported as a wrong template.
    const engine::TypeInfo* target = universal->GetTargetType();
    if (!target)
        throw engine::AssetException(
            FileOf(pool), pool.name(), "_serializedTargetType",
            "no registered type " + universal->_serializedTargetType.TypeString() +
                " in the library " + universal->_serializedTargetType.AssemblyString());
    // TakeTemplateOfTargetType swaps the template for a matching component on the same object, so
    // a mismatch left after that swap means the object has none.
    if (!UniversalPoolObject::IsTargetOrDerived(engine::TypeRegistry::FindFor(*source), target))
        throw engine::AssetException(FileOf(pool), pool.name(), "_elementTemplate",
                                     "the template " + engine::HierarchyPath(source->gameObject()) +
                                         " has no " + target->name + " component");
}

// Empty entries would stop the pools' start-up half way.
template <class Asset, class Entries>
void CheckNoEmptyEntries(const Asset& asset, const char* field, const Entries& entries) {
    // The index goes into the field name, so an empty third pool is reported as _poolObjects[2].
    // An empty list passes.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i])
            throw engine::AssetException(FileOf(asset), asset.name(),
                                         std::string(field) + "[" + std::to_string(i) + "]",
                                         "the entry is empty");
}

// The lambda runs during static initialisation just to add the check; the assets are looked at
// later, when the check is called with a store.
[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::Add([](const engine::AssetStore& store, std::span<const std::string>) {
        // A failed check throws, so the first broken asset ends the pass and the ones after it are
        // not reported.
        for (PoolObject<>* pool : store.FindAll<PoolObject<>>()) {
            CheckConfig(*pool);
            CheckTemplate(*pool);
        }
        for (const PoolObjectsContainer* container : store.FindAll<PoolObjectsContainer>())
            CheckNoEmptyEntries(*container, "_poolObjects", container->_poolObjects);
        for (const PoolingProjectSettings* settings : store.FindAll<PoolingProjectSettings>())
            CheckNoEmptyEntries(*settings, "_containers", settings->_containers);
    });
    return true;
}();

} // namespace

} // namespace korvane::Pooling
