// Registered names taken from a type's spelling. Saved type references store these names, so
// they must come out exactly as the explicit registration would write them.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::test::spelling {

// Serves as an attribute: the registration below attaches a Marker holding 7, and the test reads
// it back by type.
struct Marker {
    int value = 0;
};

// Overrides Update and no other callback, so the registered callback mask should have a single
// bit.
struct UpdatingProbe final : Component {
    void Update() override {}
};

} // namespace engine::test::spelling

// Gives no short name. It is taken from the spelling of the first argument and joined to the
// namespace string, which makes "tests.Spelling.UpdatingProbe".
ENGINE_REGISTER_TYPE_IN(engine::test::spelling::UpdatingProbe, engine::Component, "tests.Spelling",
                        "tests", engine::test::spelling::Marker{7});

namespace {

TEST(TypeNameFromSpelling, TheShortNameIsTheLastPartOfAPlainQualifiedName) {
    // Spaces around "::" and a leading "::" are accepted. Templates, pointers and qualifiers give
    // an empty result and not a guess: "const Gates" does not become "Gates", as a wrong name
    // would end up in saved references.
    const struct {
        std::string_view spelled;
        std::string_view shortName; // empty: the spelling cannot name the type
    } cases[] = {
        {"game::PathMaker", "PathMaker"},
        {"PathMaker", "PathMaker"},
        {"::korvane::Saving::SaveSystem", "SaveSystem"},
        {"game :: PathMaker", "PathMaker"},
        {"a::b2::Under_Score9", "Under_Score9"},
        {"korvane::Core::ProjectSettingsAsset<>", ""},
        {"std::vector<int>", ""},
        {"Gates*", ""},
        {"const Gates", ""},
        {"game::", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::detail::ShortTypeName(c.spelled), c.shortName)
            << "spelled \"" << c.spelled << '"';
}

TEST(TypeNameFromSpelling, ARegistrationFromTheSpellingKeepsWhatTheExplicitOneRecords) {
    using engine::test::spelling::UpdatingProbe;
    // The entry is found by C++ type first; the checks that follow compare its derived names with
    // the strings spelled out in full.
    const engine::TypeInfo* info = engine::TypeRegistry::Find<UpdatingProbe>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "UpdatingProbe");
    EXPECT_EQ(info->fullName, "tests.Spelling.UpdatingProbe");
    EXPECT_EQ(info->libraryName, "tests");
    EXPECT_EQ(engine::TypeRegistry::FindByQualifiedName("tests.Spelling.UpdatingProbe, tests"),
              info);
    // Comparing pointers is enough, because both sides refer to the registry's entry for
    // Component.
    EXPECT_EQ(info->Base(), engine::TypeRegistry::Find<engine::Component>());
    EXPECT_FALSE(info->IsAbstract());
    // Equality, and not a test of one bit, also shows that no callback is listed that the probe
    // leaves alone.
    EXPECT_EQ(info->overriddenCallbacks, engine::PassBit(engine::ComponentPass::Update));
    const auto* marker = info->GetAttribute<engine::test::spelling::Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->value, 7);
}

} // namespace
