// docs/components.md quotes the example component's files: each quote must stay a verbatim part
// of the file it names, so the guide never shows code that no longer builds or runs.
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Reads the guide line by line, remembering the last line of text. When a code fence follows a
// line that ends in a quoted path and a colon, the block is collected and searched for in that
// file.
TEST(ComponentGuide, EveryQuotedBlockIsPartOfTheFileItNames) {
    const auto source = engine::test::SourceDir();
    std::istringstream guide(engine::test::ReadFileBytes(source / "docs/components.md"));
    // Captures the path between backquotes when a colon ends the line, as in
    // `tests/game/example/Spinner.h`: with nothing but spaces after it.
    const std::regex quoteOf(R"(`([^`]+)`:\s*$)");
    std::set<std::string> quoted;
    std::string previous, line;
    while (std::getline(guide, line)) {
        std::smatch named;
        // The rfind from position 0 means "starts with". Empty lines do not replace `previous`, so
        // a blank line may stand between the path and its fence.
        if (line.rfind("```", 0) != 0 || !std::regex_search(previous, named, quoteOf)) {
            if (!line.empty()) previous = line;
            continue;
        }
        // getline drops the line end, so it is put back to match the file's text. The loop also
        // consumes the closing fence, which therefore cannot be taken for an opening one.
        std::string block;
        while (std::getline(guide, line) && line.rfind("```", 0) != 0) block += line + '\n';
        const std::string path = named[1];
        const std::string file = engine::test::ReadFileBytes(source / path);
        EXPECT_FALSE(file.empty()) << "the guide quotes " << path << ", which cannot be read";
        EXPECT_NE(file.find(block), std::string::npos)
            << "the guide's quote of " << path << " differs from it:\n"
            << block;
        quoted.insert(path);
        // The next fence needs an introduction of its own and cannot inherit this path.
        previous.clear();
    }
    // Without this list, a guide whose quotes were removed or no longer recognised would pass with
    // nothing compared.
    for (const char* path : {"tests/game/example/Spinner.h", "tests/game/example/Spinner.cpp",
                             "tests/game/example/assets/scenes/Windmill.scene.json",
                             "tests/game/example/SpinnerTests.cpp"})
        EXPECT_TRUE(quoted.count(path)) << "the guide no longer quotes " << path;
}

} // namespace
