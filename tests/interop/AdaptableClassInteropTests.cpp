// A save written by an older version of an adaptable class: Mono's formatter and ours both give
// the members the file lacks, or stores as null, their attribute values.
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "korvane/Saving/AdaptableClassCatalog.h"
#include "tests/interop/InteropProfile.h"
#include "tests/interop/MonoPeer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::nrbf::test {
namespace {

namespace fs = std::filesystem;

TEST(AdaptableClassInterop, BothSidesGiveMembersAnOlderFileLacksOrNullsTheirAttributeValues) {
    MonoPeer peer;
    const std::string buildError =
        peer.Build(engine::test::SourceDir() / "tests" / "interop" / "dotnet",
                   fs::path(KORVANE_BINARY_DIR) / "nrbf-peer");
    ASSERT_TRUE(buildError.empty()) << buildError;

    // The class before "lives" was added, with a member it has dropped since; its title is null.
    ClassInstance older =
        InteropProfileValue(7, 0.5f, "Old", true, 3, 0.25, 0, nullptr).As<ClassInstance>();
    older.members.erase(older.members.begin() + 6);
    older.members.push_back({"retired", FieldType::Boolean, true});
    const Value content = EntryArray{{"profile", older}};

    const fs::path file = engine::test::ScratchDir() / "older.save";
    {
        const std::vector<std::byte> bytes = Write(content);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const ProcessResult mono = peer.Read(file);
    ASSERT_EQ(mono.exitCode, 0) << mono.output;
    EXPECT_EQ(mono.output,
              "Entry[{s:\"profile\"=Class(korvane.Saving.Runtime.InteropProfile){coins=i:7,volume="
              "f:3f000000,"
              "name=s:\"Old\",tutorialDone=b:true,played=l:3,ratio=d:3fd0000000000000,lives=i:3,"
              "title=s:\"Rookie\"}}]\n");

    ReadOptions options;
    options.classes = &korvane::Saving::AdaptableClassCatalog::Instance();
    const Value read = Read(Write(content), options).As<EntryArray>().at(0).value;
    const auto profile = korvane::Saving::AdaptableClass::Read<InteropProfile>(read);
    EXPECT_EQ(profile.coins, 7);
    EXPECT_EQ(profile.name, "Old");
    EXPECT_EQ(profile.lives, 3);
    EXPECT_EQ(profile.title, "Rookie");
}

} // namespace
} // namespace engine::nrbf::test
