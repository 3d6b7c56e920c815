#pragma once
// A style sheet as a data asset, so components can refer to one from their fields: its source is
// the path of a style sheet file below the assets folder. The sheet is read on first use and then
// shared by every element that adds it.
#include "engine/assets/DataAsset.h"
#include "engine/ui/StyleSheet.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class StyleSheetAsset : public DataAsset {
public:
    std::string source;

    // The parsed sheet, read below the running game's assets folder; a broken or missing file
    // throws AssetException naming it (and the line).
    std::shared_ptr<const StyleSheet> Sheet();
    std::shared_ptr<const StyleSheet> Sheet(const std::filesystem::path& assetsRoot);

    void Reflect(Reflector& r) override;

private:
    std::shared_ptr<const StyleSheet> _sheet;
};

} // namespace engine
