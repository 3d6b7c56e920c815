/*
 * Tests the path between JSON and C++ objects, in which a type's Reflect method names its fields
 * to whichever Reflector visits it. JsonReader fills the fields from data, JsonWriter turns them
 * back into data, and FindField and HasField use the same names to look up single members. The
 * fixture supplies the read context: the file and object names that errors repeat, and a resolver
 * for references. Types held by pointer are created through TypeRegistry from the "type" in the
 * data, so they must be registered before a read.
 */
#include "engine/core/Exception.h"
#include "engine/reflect/FieldAccess.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nlohmann::json;

// The gap before 7 shows that an enum is read by its numeric value: 7 gives Auto, which is only
// the third enumerator.
enum class Mode { Off = 0, On = 1, Auto = 7 };

// Held through unique_ptr in Sample, so the reader has to create the object named by "type" before
// it can fill the fields.
struct Part : engine::Reflectable {
    float weight = 1;
    void Reflect(engine::Reflector& r) override { r.Field("weight", weight); }
};
struct LoudPart : Part {
    std::string sound = "boom";
    void Reflect(engine::Reflector& r) override {
        // Visits the inherited field too; without this call "weight" in the data of a TestLoudPart
        // would be an unknown field.
        Part::Reflect(r);
        r.Field("sound", sound);
    }
};

// Not registered and not derived from Reflectable: a plain struct with a Reflect method is filled
// in place and needs no "type" in the data.
struct Range {
    int min = 0, max = 10;
    void Reflect(engine::Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};

// Gathers the kinds of field under test. The initial values matter, because a field missing from
// the data keeps them.
struct Sample : engine::Object {
    bool flag = false;
    // Eight bits wide to give the range check a near limit: 200 fits, while 300 is refused as
    // outside 0 to 255.
    std::uint8_t small = 0;
    int count = 0;
    std::int64_t big = 0;
    double ratio = 0;
    std::string label;
    Mode mode = Mode::Off;
    engine::Vector3 offset{0, 0, 0};
    engine::Vector2Int cell{0, 0};
    engine::Quaternion turn{1, 0, 0, 0};
    engine::Color tint;
    Range range;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<Range> ranges;
    std::unique_ptr<Part> part;
    std::vector<std::unique_ptr<Part>> parts;
    engine::AnimationCurve curve;
    engine::Ref<engine::Object> other;

    // Reader, writer and field lookup know a member only through the name given here, and these
    // names also appear in error paths.
    void Reflect(engine::Reflector& r) override {
        r.Field("flag", flag);
        r.Field("small", small);
        r.Field("count", count);
        r.Field("big", big);
        r.Field("ratio", ratio);
        r.Field("label", label);
        r.Field("mode", mode);
        r.Field("offset", offset);
        r.Field("cell", cell);
        r.Field("turn", turn);
        r.Field("tint", tint);
        r.Field("range", range);
        r.Field("numbers", numbers);
        r.Field("flags", flags);
        r.Field("ranges", ranges);
        r.Field("part", part);
        r.Field("parts", parts);
        r.Field("curve", curve);
        r.Field("other", other);
    }
};

// A base of void means that the type has no registered base. The strings are the short name, the
// full name and the library; the data in these tests uses the short name as "type".
ENGINE_REGISTER_TYPE(Part, void, "TestPart", "tests.TestPart", "tests");
ENGINE_REGISTER_TYPE(LoudPart, Part, "TestLoudPart", "tests.TestLoudPart", "tests");

// A record holding records of its own kind, as trees of parts do.
struct Branch {
    int leaf = 0;
    std::vector<Branch> branches;
    // A list of lists, so that a path has to carry two indexes in a row, as in trunk.grid[1][1].
    std::vector<std::vector<int>> grid;
    void Reflect(engine::Reflector& r) {
        r.Field("leaf", leaf);
        r.Field("branches", branches);
        r.Field("grid", grid);
    }
};
struct Tree : engine::Object {
    Branch trunk;
    void Reflect(engine::Reflector& r) override { r.Field("trunk", trunk); }
};

struct Target : engine::Object {};

class JsonReflectionTest : public ::testing::Test {
protected:
    Target target;
    // The reference strings in the order the reader passed them on, which shows that they reach
    // the resolver unchanged.
    std::vector<std::string> seenReferences;

    // Makes a context whose resolver notes the string and points every slot at target, whatever
    // the string says. The lambda holds this, so the context must not outlive the fixture.
    engine::JsonReadContext Context() {
        engine::JsonReadContext context{"levels/a.asset.json", "Level A", {}};
        context.resolveReference = [this](const json& value, engine::RefSlot& slot,
                                          const std::string&) {
            seenReferences.push_back(value.get<std::string>());
            slot.Set(&target);
        };
        return context;
    }
    void Read(Sample& sample, const json& data) {
        auto context = Context();
        engine::JsonReader(data, context).Read(sample);
    }
};

TEST_F(JsonReflectionTest, ReadsEveryFieldKind) {
    Sample sample;
    Read(sample, json::parse(R"({
        "flag": true, "small": 200, "count": -3, "big": 1234567890123, "ratio": 0.25,
        "label": "Zoë", "mode": 7, "offset": [1, 2, 3], "cell": [4, -5], "turn": [0, 90, 0],
        "tint": "#FF000080", "range": {"min": 2}, "numbers": [3, 1, 2], "flags": [true, false],
        "ranges": [{"max": 4}, {"min": 1, "max": 2}], "part": {"type": "TestLoudPart", "sound": "pop"},
        "parts": [{"type": "TestPart", "weight": 2}, null],
        "curve": {"keys": [{"time": 1, "value": 5}, {"time": 0, "value": 1}]}, "other": "#x"
    })"));
    EXPECT_TRUE(sample.flag);
    EXPECT_EQ(sample.small, 200);
    EXPECT_EQ(sample.count, -3);
    EXPECT_EQ(sample.big, 1234567890123);
    EXPECT_EQ(sample.label, "Zoë");
    EXPECT_EQ(sample.mode, Mode::Auto);
    EXPECT_EQ(sample.offset, engine::Vector3(1, 2, 3));
    EXPECT_EQ(sample.cell, engine::Vector2Int(4, -5));
    // A turn of 90 degrees about y carries +z to +x, so x near 1 shows that the three numbers are
    // read as angles in degrees.
    engine::Vector3 turned = sample.turn * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1, 1e-5);
    // The last two hex digits are alpha: 80 is 128, which gives 128 / 255 or about 0.502.
    EXPECT_NEAR(sample.tint.a, 128 / 255.0, 1e-5);
    EXPECT_EQ(sample.range.min, 2);
    EXPECT_EQ(sample.range.max, 10) << "a missing field keeps its default";
    EXPECT_EQ(sample.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(sample.flags, (std::vector<bool>{true, false}));
    ASSERT_EQ(sample.ranges.size(), 2u);
    EXPECT_EQ(sample.ranges[0].max, 4);
    auto* loud = dynamic_cast<LoudPart*>(sample.part.get());
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(loud->sound, "pop");
    ASSERT_EQ(sample.parts.size(), 2u);
    EXPECT_EQ(sample.parts[0]->weight, 2);
    // A null in the list keeps its place as an empty pointer, so the indexes of later elements do
    // not shift.
    EXPECT_EQ(sample.parts[1], nullptr);
    ASSERT_EQ(sample.curve.keys.size(), 2u);
    EXPECT_EQ(sample.curve.keys[0].time, 0) << "curve keys are sorted after loading";
    EXPECT_EQ(sample.other.Get(), &target);
    EXPECT_EQ(seenReferences, std::vector<std::string>{"#x"});
}

TEST_F(JsonReflectionTest, WriterOutputReadsBackToTheSameValues) {
    Sample original;
    Read(original, json::parse(R"({"flag": true, "count": 9, "label": "x", "mode": 1,
        "offset": [1, 2, 3], "turn": [10, 20, 30], "tint": [0.5, 0.25, 1], "numbers": [5],
        "ranges": [{"min": 3}], "part": {"type": "TestLoudPart", "weight": 3}, "other": "#t"})"));
    // The callback decides how a reference is written. It gives "#t" for any object, which the
    // fixture's resolver turns back into target.
    engine::JsonWriter writer([](const engine::Object&) { return json("#t"); });
    json written = writer.Write(original);

    Sample copy;
    Read(copy, written);
    // Comparing the written JSON covers all the fields that Reflect visits, without a comparison
    // for each member.
    EXPECT_EQ(writer.Write(copy), written);
    EXPECT_EQ(dynamic_cast<LoudPart*>(copy.part.get())->weight, 3);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(copy.turn, original.turn)), 1, 1e-6);
}

TEST_F(JsonReflectionTest, ErrorsNameTheFileObjectAndFieldPath) {
    struct Case {
        const char* data;
        const char* field;
        const char* problem;
    };
    // Paths join members by dots and count elements from 0, so a fault in the second range is
    // ranges[1].max. Missing fields are allowed, but unknown ones are errors, which brings
    // misspelt names to light.
    const Case cases[] = {
        {R"({"count": "three"})", "count", "expected an integer, found a string"},
        {R"({"count": 1.5})", "count", "expected an integer from"},
        {R"({"small": 300})", "small", "expected an integer from 0 to 255, found 300"},
        {R"({"flag": 1})", "flag", "expected true or false"},
        {R"({"offset": [1, 2]})", "offset", "expected an array of 3 numbers, found an array of 2"},
        {R"({"tint": "#12"})", "tint", "expected a colour"},
        {R"({"ranges": [{}, {"max": "x"}]})", "ranges[1].max", "expected an integer"},
        {R"({"range": {"mid": 1}})", "range.mid", "no such field"},
        {R"({"colour": 1})", "colour", "no such field"},
        {R"({"part": {"type": "Nope"}})", "part", "unknown type \"Nope\""},
        {R"({"part": {"weight": 1}})", "part", "expected an object with a \"type\""},
        {R"({"other": 5})", "other", "expected a reference"},
    };
    for (const Case& c : cases) {
        Sample sample;
        try {
            Read(sample, json::parse(c.data));
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << c.data << " was accepted";
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(error.file(), "levels/a.asset.json");
            EXPECT_EQ(error.objectName(), "Level A");
            EXPECT_EQ(error.field(), c.field) << c.data;
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST_F(JsonReflectionTest, NestedPathsFollowTheWalkAndValuesDeeperThanTheLimitAreRefused) {
    struct Case {
        const char* data;
        const char* field;
        const char* problem;
    };
    // The last case reads a whole sibling before the fault. Its path must be
    // trunk.branches[1].twig, which holds only if the walk drops the parts of branches[0] when it
    // leaves that value.
    const Case cases[] = {
        {R"({"trunk": {"branches": [{"leaf": 1}, {"branches": [{"leaf": "x"}]}]}})",
         "trunk.branches[1].branches[0].leaf", "expected an integer"},
        {R"({"trunk": {"grid": [[1], [2, "x"]]}})", "trunk.grid[1][1]", "expected an integer"},
        {R"({"trunk": {"branches": [{"branches": [{}]}, {"twig": 1}]}})", "trunk.branches[1].twig",
         "no such field"},
    };
    for (const Case& c : cases) {
        Tree tree;
        auto context = Context();
        try {
            engine::JsonReader(json::parse(c.data), context).Read(tree);
            ADD_FAILURE() << c.data << " was accepted";
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(error.field(), c.field) << c.data;
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
    }

    // Each branch is two levels (its list and itself): 127 of them and the tree reach 256 levels.
    auto nested = [](int branches) {
        // Builds from the inside out: the leaf comes first and each round wraps the result in a
        // one-element list, so the leaf ends up in the deepest branch.
        json trunk = {{"leaf", 7}};
        for (int i = 0; i < branches; ++i) trunk = {{"branches", json::array({trunk})}};
        return json{{"trunk", trunk}};
    };
    Tree atLimit;
    auto context = Context();
    engine::JsonReader(nested(127), context).Read(atLimit);
    // Each list here holds one branch, so following the first element leads to the innermost one.
    const Branch* innermost = &atLimit.trunk;
    while (!innermost->branches.empty()) innermost = &innermost->branches[0];
    EXPECT_EQ(innermost->leaf, 7);

    Tree tooDeep;
    try {
        engine::JsonReader(nested(128), context).Read(tooDeep);
        FAIL() << "values 258 levels deep were accepted";
    } catch (const engine::AssetException& error) {
        // Tree and trunk are levels 1 and 2, so the 127th nested branch is at 2 + 2 * 127 = 256
        // and still allowed. Its list would be level 257 and is the first value refused, which is
        // why the path ends in ".branches" without an index.
        std::string path = "trunk";
        for (int i = 0; i < 127; ++i) path += ".branches[0]";
        EXPECT_EQ(error.file(), "levels/a.asset.json");
        EXPECT_EQ(error.field(), path + ".branches");
        EXPECT_EQ(error.problem(), "the values nest deeper than 256 levels");
    }
}

TEST(TypeRegistryTest, FindsTypesByEveryNameAndKnowsTheirBases) {
    const engine::TypeInfo* loud = engine::TypeRegistry::FindByName("TestLoudPart");
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(engine::TypeRegistry::FindByName("tests.TestLoudPart"), loud);
    EXPECT_EQ(engine::TypeRegistry::FindByQualifiedName("tests.TestLoudPart, tests"), loud);
    // The long form with version, culture and key token finds the same type, while the case below
    // shows that a different library does not.
    EXPECT_EQ(
        engine::TypeRegistry::FindByQualifiedName(
            "tests.TestLoudPart, tests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
        loud);
    EXPECT_EQ(engine::TypeRegistry::FindByQualifiedName("tests.TestLoudPart, other"), nullptr);
    EXPECT_TRUE(loud->IsA(typeid(Part)));
    // IsA looks from a type towards its bases, so a Part is no LoudPart.
    EXPECT_FALSE(engine::TypeRegistry::Find<Part>()->IsA(typeid(LoudPart)));
    EXPECT_EQ(loud->QualifiedName(), "tests.TestLoudPart, tests");
    // The name "Again" is new, but LoudPart itself is registered already, and one C++ type may
    // have one entry only.
    EXPECT_THROW(
        engine::TypeRegistry::Add({typeid(LoudPart), "Again", "", "", typeid(void), {}, {}}),
        engine::InvalidOperationException);
}

} // namespace

namespace {

TEST(FieldAccessTest, FindsAFieldByNameOnlyWithItsOwnType) {
    Sample sample;
    // The caller gets a pointer to the member itself, so a request for another type yields null
    // and no conversion is made.
    float* none = engine::FindField<float>(sample, "count");
    EXPECT_EQ(none, nullptr) << "count is an int";
    int* count = engine::FindField<int>(sample, "count");
    ASSERT_NE(count, nullptr);
    *count = 12;
    EXPECT_EQ(sample.count, 12);
    EXPECT_EQ(engine::FindField<engine::Vector3>(sample, "offset"), &sample.offset);
    EXPECT_EQ(engine::FindField<int>(sample, "missing"), nullptr);
    EXPECT_TRUE(engine::HasField(sample, "ranges"));
    EXPECT_FALSE(engine::HasField(sample, "missing"));
}

} // namespace
