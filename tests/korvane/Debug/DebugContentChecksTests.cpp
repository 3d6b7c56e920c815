// A debug panel written in a scene file: an object it cannot work on stops the load naming the
// object and the field.
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>

namespace korvane::Debug::test {

using nlohmann::json;

class DebugContentChecksTest : public engine::test::ContentFolderTest {
protected:
    void WriteScene(const json& components) {
        // WriteScene runs once per case, so the folder is emptied first to keep files of the
        // previous case out of the next load.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Debug.scene.json"}}});
        WriteJson("scenes/Debug.scene.json",
                  {{"objects", {{{"name", "Debug"}, {"components", components}}}}});
    }
};

// Components are read in list order, so a document placed after the panel is a fault just like a
// missing one. Both name the same field, and only the problem text tells them apart.
TEST_F(DebugContentChecksTest, APanelNeedsItsDocumentFirstAndALoggerKeepsAtLeastOneEntry) {
    const json document = {{"type", "UIDocument"}};
    const json panel = {{"type", "DebugPanel"}};
    // One entry is the smallest accepted limit; the logger below, with 0, lies just under it.
    const json logger = {{"type", "Logger"}, {"_maxLogsCount", 1}};
    const json emptyLogger = {{"type", "Logger"}, {"_maxLogsCount", 0}};
    struct Case {
        json components;
        std::string field, problem;
    };
    const Case cases[] = {
        {json::array({document, logger, panel}), "", ""},
        {json::array({logger, panel}), "UIDocument.sourceAsset", "needs a UIDocument"},
        {json::array({panel, document}), "UIDocument.sourceAsset", "listed before it"},
        {json::array({document, emptyLogger, panel}), "Logger._maxLogsCount",
         "at least one entry, not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components.dump());
        WriteScene(c.components);
        // The first case is the valid scene: it has no field, so the object name is left empty as
        // well.
        ExpectLoadFault("scenes/Debug.scene.json", c.field.empty() ? "" : "Debug", c.field,
                        c.problem);
    }
}

} // namespace korvane::Debug::test
