/*
 * Checks that save values survive a trip through JSON text without losing a bit, and that bad JSON
 * is refused with a message saying what is wrong. Values go through ToJson, are dumped to text,
 * parsed again and handed to FromJson; where exact storage matters, the result is also written and
 * its bytes are compared. The refusal tests feed hand-made text to FromJson and look for a
 * fragment of the FormatException message.
 */
#include "engine/core/Exception.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueJson.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine::nrbf {
namespace {

std::vector<std::byte> Golden(const std::string& name) {
    // Binary mode keeps line-ending bytes as they are. A file that cannot be opened gives an empty
    // vector here, not an error.
    std::ifstream stream(test::SourceDir() / "tests/engine/nrbf/golden" / name, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(stream)), {});
    auto bytes = std::as_bytes(std::span<const char>(raw));
    return {bytes.begin(), bytes.end()};
}

TEST(ValueJson, EveryGoldenFileComesBackToTheSameBytesThroughJson) {
    for (const char* name : {"empty.save", "static_container.save", "data_model.save",
                             "data_model_lists.save", "save_package.save"}) {
        std::vector<std::byte> bytes = Golden(name);
        nlohmann::json json = ToJson(Read(bytes));
        // Dumping and parsing again sends the value through real text, where digits could be lost,
        // and not just through the JSON tree in memory. Comparing bytes also catches changes to
        // list capacities and versions.
        EXPECT_EQ(Write(FromJson(nlohmann::json::parse(json.dump()))), bytes) << name;
    }
}

TEST(ValueJson, KeepsNumberKindsAndSpecialValues) {
    // The big number is 2^53 + 1, the first positive integer a double cannot hold: passing through
    // a double would turn it into 9007199254740992. The NaN can be compared because equality of
    // values goes by bits.
    Value value(EntryArray{{"nan", Value(std::numeric_limits<float>::quiet_NaN())},
                           {"negativeZero", Value(-0.0)},
                           {"big", Value(std::int64_t(9007199254740993))},
                           {"turn", Value(engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f))},
                           {"cells", Value(engine::Vector3Int(1, -2, 3))}});
    EXPECT_EQ(FromJson(nlohmann::json::parse(ToJson(value).dump())), value);
}

Value FromText(const std::string& text) { return FromJson(nlohmann::json::parse(text)); }

// Dumped, printed, parsed back and written: the bytes of the save must not change.
TEST(ValueJson, KeepsTheBitsOfEveryFloatAndDouble) {
    // Quiet and signalling NaNs of both signs, NaNs with other payloads, both infinities, negative
    // zero, the smallest subnormal and the largest finite float. Ordinary number printing would
    // lose several of these.
    const std::uint32_t floats[] = {0xFFC00000u, 0x7FC00000u, 0x7F800001u, 0xFFFFFFFFu,
                                    0x7FA5A5A5u, 0x7F800000u, 0xFF800000u, 0x80000000u,
                                    0x00000001u, 0x7F7FFFFFu};
    const std::uint64_t doubles[] = {0xFFF8000000000000u, 0x7FF8000000000000u, 0x7FF0000000000001u,
                                     0xFFFFFFFFFFFFFFFFu, 0xFFF0000000000000u, 0x8000000000000000u,
                                     0x0000000000000001u, 0x3FB999999999999Au};
    EntryArray entries;
    for (std::uint32_t bits : floats) {
        // A bit cast takes over the pattern as it is, whereas converting between float and double
        // may change a signalling NaN.
        const float f = std::bit_cast<float>(bits);
        // Every round reuses the same keys. An entry array is an ordered list, so duplicates must
        // come through in place and not be merged as in a map.
        entries.push_back({"single", f});
        entries.push_back({"vector", engine::Vector3(f, 0.5f, f)});
        entries.push_back({"rotation", engine::Quaternion(f, f, 1.0f, f)});
    }
    for (std::uint64_t bits : doubles) entries.push_back({"double", std::bit_cast<double>(bits)});
    const Value value(std::move(entries));
    const std::string dumped = ToJson(value).dump(2);
    // Compares written bytes, so the check rests on what is stored and not on how values compare.
    EXPECT_EQ(Write(FromText(dumped)), Write(value)) << dumped;
    // The raw string needs its own delimiter because the text contains a closing bracket followed
    // by a quote, which would end a plain one.
    EXPECT_NE(dumped.find(R"j("Single": "NaN(0xFFC00000)")j"), std::string::npos)
        << "a reader sees a NaN and its bits";
    EXPECT_NE(dumped.find(R"j("Double": "NaN(0xFFF8000000000000)")j"), std::string::npos);
}

TEST(ValueJson, APlainNaNIsTheNaNTheFormatterWrites) {
    // NaN without digits stands for the pattern with the sign bit set, 0xFFC00000 for a Single,
    // and not for 0x7FC00000.
    const Value read = FromText(R"({"Entry[]": [{"key": "f", "value": {"Single": "NaN"}},
                                                {"key": "d", "value": {"Double": "NaN"}}]})");
    EXPECT_EQ(read, Value(EntryArray{{"f", std::bit_cast<float>(0xFFC00000u)},
                                     {"d", std::bit_cast<double>(0xFFF8000000000000u)}}));
}

// Each level alternates an entry array and a member-save array, as the writer's own test does.
std::string NestedJson(int levels, const std::string& leaf) {
    std::string open, close;
    // Odd levels open an entry array, even ones a member-save array. Two levels give an entry "e"
    // whose value is an array holding member save "m", whose data is the leaf.
    for (int i = 1; i <= levels; ++i) {
        open += i % 2 ? R"({"Entry[]": [{"key": "e", "value": )"
                      : R"({"MemberSave[]": [{"guid": "m", "data": )";
        // Both openings leave an element, an array and an object to close, so the same ending fits
        // either kind.
        close += "}]}";
    }
    return open + leaf + close;
}

TEST(ValueJson, RefusesValuesNestedDeeperThanASaveHolds) {
    struct Case {
        int levels;
        const char* leaf;
        bool accepted;
    };
    // A leaf under n arrays lies at depth n. Text and vectors need a record of their own and are
    // refused one level past the limit, while a number sits inside its holder and is still
    // accepted there. In the last case the arrays themselves are too deep, whatever the leaf is.
    const Case cases[] = {
        {kMaxValueDepth, R"("text")", true},
        {kMaxValueDepth + 1, R"({"Int32": 1})", true},
        {kMaxValueDepth + 1, R"("text")", false},
        {kMaxValueDepth + 1, R"({"Vector3": [1, 2, 3]})", false},
        {100000, "null", false}, // deep enough to exhaust the stack of a parser without a limit
    };
    for (const Case& c : cases) {
        // The parser of nlohmann::json does not recurse, so even the deepest text gets through and
        // it is FromJson that has to refuse it.
        const nlohmann::json json = nlohmann::json::parse(NestedJson(c.levels, c.leaf));
        const std::string what = std::to_string(c.levels) + " levels down: " + c.leaf;
        if (c.accepted) {
            Value value = FromJson(json);
            EXPECT_EQ(Read(Write(value)), value) << what;
            continue;
        }
        try {
            FromJson(json);
            ADD_FAILURE() << what << " was accepted";
        } catch (const FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(": values nest deeper than 64 levels"),
                      std::string::npos)
                << what;
        }
    }
}

TEST(ValueJson, BrokenJsonNamesWhereItIsWrong) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Each text is valid JSON and wrong only as a save value. 3000000000 is above the Int32
    // maximum of 2147483647, two items do not fit capacity 1, and 1e39 is above the largest float
    // of about 3.4e38. The Double case gives 8 hex digits where 16 are needed, and "nan" fails
    // because of its lower case.
    const Case cases[] = {
        {R"({"Entry[]": [{"key": "a"}]})", "$[\"Entry[]\"][0]"},
        {R"({"Int32": 3000000000})", "$[\"Int32\"]"},
        {R"({"Float": 1})", "unknown kind \"Float\""},
        {R"({"List<Int32>": {"items": [1, 2], "capacity": 1, "version": 2}})", "capacity is below"},
        {R"(5)", "expected null, a boolean, a string"},
        {R"({"Single": 1e39})", "1e+39 is beyond the range of a Single"},
        {R"j({"Single": "NaN(0x7F800000)"})j",
         "a NaN with its 8 hex digits"}, // the bits of infinity
        {R"j({"Double": "NaN(0xFFC00000)"})j", "a NaN with its 16 hex digits"},
        {R"({"Vector3": [1, "nan", 3]})", "$[\"Vector3\"]: expected a number"},
    };
    for (const Case& c : cases) {
        try {
            // A syntax error would throw the JSON library's own exception, which the catch below
            // does not take, so new cases must be well-formed.
            FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine::nrbf
