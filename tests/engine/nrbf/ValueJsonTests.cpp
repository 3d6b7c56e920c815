#include "engine/core/Exception.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueJson.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

namespace engine::nrbf {
namespace {

std::vector<std::byte> Golden(const std::string& name) {
    std::ifstream stream(test::SourceDir() / "tests/engine/nrbf/golden" / name, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(stream)), {});
    auto bytes = std::as_bytes(std::span<const char>(raw));
    return {bytes.begin(), bytes.end()};
}

TEST(ValueJson, EveryGoldenFileComesBackToTheSameBytesThroughJson) {
    for (const char* name : {"empty.save", "static_container.save", "data_model.save", "data_model_lists.save",
                             "save_package.save"}) {
        std::vector<std::byte> bytes = Golden(name);
        nlohmann::json json = ToJson(Read(bytes));
        EXPECT_EQ(Write(FromJson(nlohmann::json::parse(json.dump()))), bytes) << name;
    }
}

TEST(ValueJson, KeepsNumberKindsAndSpecialValues) {
    Value value(EntryArray{{"nan", Value(std::numeric_limits<float>::quiet_NaN())},
                           {"negativeZero", Value(-0.0)},
                           {"big", Value(std::int64_t(9007199254740993))},
                           {"turn", Value(engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f))},
                           {"cells", Value(engine::Vector3Int(1, -2, 3))}});
    EXPECT_EQ(FromJson(nlohmann::json::parse(ToJson(value).dump())), value);
}

TEST(ValueJson, BrokenJsonNamesWhereItIsWrong) {
    struct Case {
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {R"({"Entry[]": [{"key": "a"}]})", "$[\"Entry[]\"][0]"},
        {R"({"Int32": 3000000000})", "$[\"Int32\"]"},
        {R"({"Float": 1})", "unknown kind \"Float\""},
        {R"({"List<Int32>": {"items": [1, 2], "capacity": 1, "version": 2}})", "capacity is below"},
        {R"(5)", "expected null, a boolean, a string"},
    };
    for (const Case& c : cases) {
        try {
            FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine::nrbf
