/*
 * Loads a style sheet file on demand and shares the result: both Sheet overloads end at one cached
 * pointer, filled by the first successful load.
 */
#include "engine/ui/StyleSheetAsset.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::StyleSheetAsset, engine::DataAsset, "StyleSheetAsset",
                     "engine.StyleSheetAsset", "engine");

namespace engine {

std::shared_ptr<const StyleSheet> StyleSheetAsset::Sheet() {
    return Sheet(AssetStore::Main().root());
}

std::shared_ptr<const StyleSheet> StyleSheetAsset::Sheet(const std::filesystem::path& assetsRoot) {
    // Once loaded, neither a changed source nor another assetsRoot has an effect. A failed load
    // stores nothing, so the next call tries again.
    if (_sheet) return _sheet;
    if (source.empty())
        throw AssetException(assetPath(), name(), "source", "no style sheet file is named");
    _sheet = std::make_shared<const StyleSheet>(StyleSheet::Load(assetsRoot / source));
    return _sheet;
}

void StyleSheetAsset::Reflect(Reflector& r) { r.Field("source", source); }

} // namespace engine
