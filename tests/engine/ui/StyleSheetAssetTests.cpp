/*
 * Checks an asset that points to a style sheet file and reads it when first asked. Two assets are
 * written to a scratch folder, one with a good sheet and one with a faulty sheet, and are loaded
 * through the store.
 */
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/ui/StyleSheetAsset.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

TEST(StyleSheetAsset, LoadsFromTheStoreAndReadsItsSheetOnce) {
    auto dir = test::ScratchDir();
    std::filesystem::create_directories(dir / "ui");
    std::ofstream(dir / "ui/Panel.uss") << ".hidden { display: none; }\n";
    std::ofstream(dir / "ui/Panel.style.asset.json")
        << R"({ "type": "StyleSheetAsset", "source": "ui/Panel.uss" })";
    std::ofstream(dir / "ui/Broken.style.asset.json")
        << R"({ "type": "StyleSheetAsset", "source": "ui/Broken.uss" })";
    std::ofstream(dir / "ui/Broken.uss") << ".a {\n  display: hidden;\n}\n";
    AssetStore store;
    // The faulty sheet causes no error here; it comes up only when Sheet reads the source.
    store.LoadAll(dir);

    auto* asset = store.Find<StyleSheetAsset>("ui/Panel.style.asset.json");
    ASSERT_NE(asset, nullptr);
    auto sheet = asset->Sheet(dir);
    ASSERT_EQ(sheet->rules().size(), 1u);
    // The second call returns the same object, not an equal copy.
    EXPECT_EQ(asset->Sheet(dir), sheet);

    auto* broken = store.Find<StyleSheetAsset>("ui/Broken.style.asset.json");
    try {
        broken->Sheet(dir);
        FAIL();
    } catch (const AssetException& fault) {
        EXPECT_EQ(fault.problem(),
                  "line 2: \"hidden\" is not a value of display (use flex or none)");
        // The fault names the sheet, not the asset that refers to it. Only part of the path is
        // compared, as the scratch folder comes before it.
        EXPECT_NE(fault.file().find("ui/Broken.uss"), std::string::npos);
    }
}

} // namespace
} // namespace engine
