#pragma once
// A test with a fresh deterministic run and a scratch content folder: write the files a case
// needs, then load them into `store` (AssetStore::LoadAll, Content::Load) as the game would.
#include "engine/assets/AssetStore.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

class ContentFolderTest : public WorldTest {
protected:
    std::filesystem::path root = ScratchDir() / "assets";
    AssetStore store;

    // Writes a file below `root`, making its folders.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void WriteJson(const std::string& relative, const nlohmann::json& content) {
        Write(relative, content.dump(2));
    }
};

} // namespace engine::test
