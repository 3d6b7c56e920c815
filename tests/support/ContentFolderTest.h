#pragma once
// A test with a fresh deterministic run and a scratch content folder: write the files a case
// needs, then load them into `store` (AssetStore::LoadAll, Content::Load) as the game would.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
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

    // Loads the folder as the game does and expects the load to fail naming that file, object
    // and field with a problem that contains `problem`; an empty `object` expects it to load.
    // A failed load keeps nothing in the store.
    void ExpectLoadFault(const std::string& file, const std::string& object,
                         const std::string& field, const std::string& problem) {
        try {
            Content::Load(store, root);
            EXPECT_EQ(object, "") << "was accepted";
            store.Clear();
        } catch (const AssetException& error) {
            EXPECT_EQ(error.file(), file) << error.what();
            EXPECT_EQ(error.objectName(), object) << error.what();
            EXPECT_EQ(error.field(), field) << error.what();
            EXPECT_NE(error.problem().find(problem), std::string::npos) << error.what();
            EXPECT_EQ(store.FindAll<Object>().size(), 0u) << "a failed load keeps nothing";
        }
    }
};

} // namespace engine::test
