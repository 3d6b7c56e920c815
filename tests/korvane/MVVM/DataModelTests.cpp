/*
 * Exercises DataModel through models built from asset JSON: member lookup, state saving and
 * restoring, cloning, binding references to a clone, and fingerprinting. Tests on the shared
 * sample change its members, write the state as entries or JSON text, then read values back from
 * the source or from a clone. Members are matched across models by guid, and the later tests build
 * small models whose guids clash, repeat or sit beside an empty slot. Several cases pin exact
 * error or log text, so rewording a message in the library means changing the expectation here
 * too.
 */
#include "engine/core/LogCapture.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/MVVMExtensions.h"
#include "korvane/MVVM/MVVMHashUtility.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/korvane/MVVM/ModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::MVVM::test::ModelFixture;
using nlohmann::json;

// Guids of the saving members and of soundOn in the sample asset. Clones are searched with these
// because the fixture's name lookup reaches just the loaded source model.
constexpr const char* MONEY = "3f6a1c2e-8b4d-4f7a-a1e2-9c0d5b6e7f81";
constexpr const char* LEVEL = "b2e4d6f8-1a3c-4e5f-8a7b-9c1d2e3f4a5b";
constexpr const char* BAR = "c7d8e9f0-2b3c-4d5e-9f6a-7b8c9d0e1f2a";
constexpr const char* NAME = "d1e2f3a4-5b6c-4d7e-8f9a-0b1c2d3e4f5a";
constexpr const char* SOUND = "e5f6a7b8-9c0d-4e1f-a2b3-c4d5e6f7a8b9";

// GoogleTest constructs a new fixture object for each test and SetUp loads the sample again, so a
// test may change members freely without affecting the next one.
class SampleModel : public ::testing::Test {
protected:
    void SetUp() override { fixture.LoadSample(); }
    DataModel& model() { return fixture.Get<DataModel>(ModelFixture::SAMPLE); }
    // Joins the sample's asset path and a member name with '#', so the result is the member of the
    // source model, not that of a clone.
    template <class T> T& member(const char* id) {
        return fixture.Get<T>(std::string(ModelFixture::SAMPLE) + "#" + id);
    }
    // Finds a member by guid in whichever model is passed, which makes it usable on clones. The
    // cast is to a reference, so asking for the wrong member class throws std::bad_cast instead of
    // giving null.
    template <class T> static T& In(DataModel& model, const char* guid) {
        DataModelMember* found = nullptr;
        EXPECT_TRUE(MVVMExtensions::TryGetMember(model, guid, found)) << guid;
        return dynamic_cast<T&>(*found);
    }
    ModelFixture fixture;
};

TEST_F(SampleModel, ListsItsMembersInOrderAndFindsThemByGuidAndHash) {
    std::vector<std::string> names;
    for (const auto& m : model()) names.push_back(m->name());
    EXPECT_THAT(names, ::testing::ElementsAre("money", "level", "barFill", "playerName", "soundOn",
                                              "levelStarted", "moneyEarned"));
    EXPECT_EQ(model().GUID(), "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a");
    EXPECT_EQ(member<IntProperty>("money").Model(), &model());
    EXPECT_EQ(member<IntProperty>("money").Value(), 120);

    // The same out-pointer is used for a hit by hash and then a miss by guid. Since it holds the
    // level member after the hit, the null check afterwards proves that a failed lookup clears it.
    DataModelMember* found = nullptr;
    EXPECT_TRUE(MVVMExtensions::TryGetMember(model(), korvane::Core::GUIDField::StringToHash(LEVEL),
                                             found));
    EXPECT_EQ(found, &member<IntProperty>("level"));
    EXPECT_FALSE(MVVMExtensions::TryGetMember(model(), "no-such-guid", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(model().MembersCache().HashCollisionsCount(), 0u);
}

// soundOn and the two events are in the model but not in the state, while the remaining members
// keep their model order, so index 2 is barFill and index 3 is playerName.
TEST_F(SampleModel, StateListsOnlySavingMembersInOrder) {
    auto state = model().GetState();
    std::vector<std::string> guids;
    for (const auto& entry : state) guids.push_back(entry.guid);
    EXPECT_THAT(guids, ::testing::ElementsAre(MONEY, LEVEL, BAR, NAME));
    // any_cast needs the exact stored type and throws otherwise, so these lines also check that
    // values are kept as int, float and std::string without widening.
    EXPECT_EQ(std::any_cast<int>(state[0].data), 120);
    EXPECT_EQ(std::any_cast<float>(state[2].data), 0.25f);
    EXPECT_EQ(std::any_cast<std::string>(state[3].data), "Player");
}

TEST_F(SampleModel, StateWrittenAsJsonRestoresSavingMembersOfACloneAndLeavesOthersAlone) {
    member<IntProperty>("money").SetValue(777);
    member<FloatProperty>("barFill").SetValue(0.1f);
    // Quotes and a non-ASCII letter make the name depend on correct escaping and UTF-8 handling in
    // both directions.
    member<StringProperty>("playerName").SetValue("Zoë \"Z\"");
    member<BoolProperty>("soundOn").SetValue(false);
    const std::string text = model().SerializeAsJSON(true);
    EXPECT_NE(text.find('\n'), std::string::npos);
    EXPECT_EQ(model().SerializeAsJSON(false).find('\n'), std::string::npos);

    auto clone = model().Clone();
    // The clone is moved away from the saved text first, so a restore is visible: money 1 must
    // become 777 and level 9 must return to 4. soundOn is true here but false in the source, which
    // shows whether it was wrongly carried over.
    In<IntProperty>(*clone, MONEY).SetValue(1);
    In<BoolProperty>(*clone, SOUND).SetValue(true);
    In<IntProperty>(*clone, LEVEL).SetValue(9);
    std::vector<std::string> changes;
    // Subscribed after money was set to 1, so that earlier write is not recorded and the restore
    // must show up as a single change.
    In<IntProperty>(*clone, MONEY).ValueChanged().Add([&](const int& from, const int& to) {
        changes.push_back(std::to_string(from) + "->" + std::to_string(to));
    });

    clone->DeserializedAsJSON(text);
    EXPECT_EQ(In<IntProperty>(*clone, MONEY).Value(), 777);
    EXPECT_EQ(In<IntProperty>(*clone, LEVEL).Value(), 4);
    // Compared exactly: 0.1f has to survive the trip through JSON text and come back as the same
    // float.
    EXPECT_EQ(In<FloatProperty>(*clone, BAR).Value(), 0.1f);
    EXPECT_EQ(In<StringProperty>(*clone, NAME).Value(), "Zoë \"Z\"");
    EXPECT_TRUE(In<BoolProperty>(*clone, SOUND).Value())
        << "a member that does not save is untouched";
    EXPECT_THAT(changes, ::testing::ElementsAre("1->777"));
}

TEST_F(SampleModel, MembersMissingFromTheStateTakeTheirDefaults) {
    // The state holds an entry for money alone. Level drops from its asset value 4 to its default
    // 1, so a missing entry means reset, not keep.
    model().DeserializedAsJSON(R"([{"guid": ")" + std::string(MONEY) + R"(", "data": 5}])");
    EXPECT_EQ(member<IntProperty>("money").Value(), 5);
    EXPECT_EQ(member<IntProperty>("level").Value(), 1);
    EXPECT_EQ(member<FloatProperty>("barFill").Value(), 0.25f);
    EXPECT_EQ(member<StringProperty>("playerName").Value(), "Player");
    EXPECT_TRUE(member<BoolProperty>("soundOn").Value());

    // Money has 120 in the asset but 0 as its default, so this tells a reset to defaults from a
    // reload of the asset values.
    model().SetDefaultState();
    EXPECT_EQ(member<IntProperty>("money").Value(), 0);
}

TEST_F(SampleModel, AMemberThatDoesNotSaveIgnoresItsEntryAndUnknownEntriesAreIgnored) {
    // The soundOn entry would turn true into false if it were applied, the second matches no
    // member, and the third repeats the value money already has.
    std::vector<DataModel::MemberSave> state{{SOUND, false}, {"unknown", 3}, {MONEY, 120}};
    int notifications = 0;
    member<IntProperty>("money").VoidValueChanged().Add([&] { ++notifications; });
    model().SetState(state);
    EXPECT_TRUE(member<BoolProperty>("soundOn").Value());
    EXPECT_EQ(notifications, 0) << "writing the value a property already holds notifies nobody";
}

TEST_F(SampleModel, AFaultyStateIsRejectedBeforeAnyMemberChanges) {
    // The repeated guid comes last, after two usable entries. If entries were applied as they were
    // read, money would already be 1 when the exception is thrown; 120 shows that checking comes
    // first.
    std::vector<DataModel::MemberSave> state{{MONEY, 1}, {LEVEL, 2}, {MONEY, 3}};
    EXPECT_THROW(model().SetState(state), engine::ArgumentException);
    EXPECT_EQ(member<IntProperty>("money").Value(), 120);

    // Here the list is well formed but the second value has the wrong type, so type checks must
    // also finish before the first write.
    std::vector<DataModel::MemberSave> misfit{{MONEY, 1}, {LEVEL, std::string("two")}};
    EXPECT_THROW(model().SetState(misfit), engine::InvalidCastException);
    EXPECT_EQ(member<IntProperty>("money").Value(), 120)
        << "a value that does not fit changes nothing";
}

// One JSON value offered to one member; the error text is the member name and class that the
// exception message must contain.
struct ConversionCase {
    const char* guid;
    json data;
    const char* error; // nullptr: converts
};

TEST_F(SampleModel, NumbersOfAnotherWidthConvertWhenExactAndOtherwiseNameTheMember) {
    // A whole number fits a float, and 7.0 fits an int because nothing is lost. 0.1 is accepted
    // for a float although it has to be rounded. 1.5 has a fraction, 3000000000 is above the int
    // maximum of 2147483647, and 1e300 is far above the largest float, about 3.4e38. Strings,
    // numbers and null do not stand in for one another.
    const ConversionCase cases[] = {
        {BAR, 1, nullptr},
        {BAR, 0.1, nullptr},
        {LEVEL, 7.0, nullptr},
        {LEVEL, 1.5, "level (IntProperty)"},
        {LEVEL, 3000000000LL, "level (IntProperty)"},
        {LEVEL, "7", "level (IntProperty)"},
        {NAME, 5, "playerName (StringProperty)"},
        {BAR, 1e300, "barFill (FloatProperty)"},
        {LEVEL, nullptr, "level (IntProperty)"},
    };
    for (const auto& c : cases) {
        // The nested braces produce an array with one object, such as [{"data":1.5,"guid":"..."}],
        // which is the shape the model reads.
        const std::string text = json::array({{{"guid", c.guid}, {"data", c.data}}}).dump();
        if (!c.error) {
            EXPECT_NO_THROW(model().DeserializedAsJSON(text)) << text;
            continue;
        }
        try {
            model().DeserializedAsJSON(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const engine::InvalidCastException& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.error)) << text;
        }
    }
    // The loop checks just that accepted values do not throw; this checks that a JSON integer
    // really arrives in the float property.
    model().DeserializedAsJSON(R"([{"guid": ")" + std::string(BAR) + R"(", "data": 2}])");
    EXPECT_EQ(member<FloatProperty>("barFill").Value(), 2.0f);
}

TEST_F(SampleModel, MalformedStateTextIsAFormatError) {
    // Covers text cut short, a wrong top-level type, an entry that is not an object, an entry
    // without a guid, an entry with an unexpected key, and an object as the value. These raise
    // FormatException, unlike a well-formed value of the wrong type, which raises
    // InvalidCastException.
    for (const char* text : {"{", "{}", "[1]", R"([{"data": 1}])", R"([{"guid": "x", "extra": 1}])",
                             R"([{"guid": "x", "data": {"a": 1}}])"})
        EXPECT_THROW(model().DeserializedAsJSON(text), engine::FormatException) << text;
}

TEST_F(SampleModel, ANumberBeyondADoubleInTheStateNamesItsEntryAndLine) {
    const std::string text = "[{\"guid\": \"" + std::string(BAR) + "\",\n  \"data\": 1e400}]";
    // 0.5 differs from the 0.25 default, so the last check would notice either a write or a reset.
    member<FloatProperty>("barFill").SetValue(0.5f);
    try {
        model().DeserializedAsJSON(text);
        ADD_FAILURE() << "1e400 was accepted";
    } catch (const engine::FormatException& error) {
        EXPECT_THAT(error.what(),
                    ::testing::HasSubstr(" at [0].data: number out of range at line 2, column 11"));
    }
    EXPECT_EQ(member<FloatProperty>("barFill").Value(), 0.5f)
        << "a state that does not parse changes nothing";
}

TEST_F(SampleModel, CloneCopiesMembersWithTheirGuidsAndLeavesTheSourceAlone) {
    auto clone = model().Clone();
    // Must be an ASSERT, because the loop below indexes both member lists with the same counter.
    ASSERT_EQ(clone->Members().size(), model().Members().size());
    EXPECT_TRUE(clone->Cloned());
    EXPECT_FALSE(model().Cloned());
    EXPECT_EQ(clone->GUID(), model().GUID());
    for (std::size_t i = 0; i < clone->Members().size(); ++i) {
        DataModelMember& copy = *clone->Members()[i];
        DataModelMember& source = *model().Members()[i];
        // The copies are separate objects of the same dynamic type with equal guids and hashes,
        // and each points back to its own model. Binding and guid lookup on clones rely on this.
        EXPECT_NE(&copy, &source);
        EXPECT_EQ(copy.GUID(), source.GUID());
        EXPECT_EQ(copy.GUIDHash(), source.GUIDHash());
        EXPECT_EQ(copy.Model(), clone.get());
        EXPECT_EQ(source.Model(), &model());
        EXPECT_EQ(typeid(copy), typeid(source));
    }
    In<IntProperty>(*clone, MONEY).SetValue(5);
    EXPECT_EQ(member<IntProperty>("money").Value(), 120);
    // Level is 4 in the asset and 1 by default, so 4 in the clone shows that the current value was
    // copied and not reset.
    EXPECT_EQ(In<IntProperty>(*clone, LEVEL).Value(), 4) << "editor-set values are copied";
}

// A model counts as cloned from itself and from any source further up its chain. Siblings do not
// count, nor does the opposite direction, and null gives false instead of an error.
TEST_F(SampleModel, ClonedFromFollowsTheChainOfSources) {
    auto clone = model().Clone();
    auto cloneOfClone = clone->Clone();
    auto other = model().Clone();
    EXPECT_TRUE(model().ClonedFrom(&model()));
    EXPECT_TRUE(cloneOfClone->ClonedFrom(cloneOfClone.get()));
    EXPECT_TRUE(cloneOfClone->ClonedFrom(clone.get()));
    EXPECT_TRUE(cloneOfClone->ClonedFrom(&model()));
    EXPECT_FALSE(cloneOfClone->ClonedFrom(other.get()));
    EXPECT_FALSE(model().ClonedFrom(clone.get()));
    EXPECT_FALSE(model().ClonedFrom(nullptr));

    std::vector<const DataModelMember*> sourceMembers;
    for (const auto& m : model()) sourceMembers.push_back(m.Get());
    // Guids survive two generations of cloning, so a clone of a clone can still be matched against
    // the first model's members.
    EXPECT_TRUE(cloneOfClone->ContainsMembersWithGUIDs(sourceMembers));
}

TEST_F(SampleModel, BindRepointsReferencesToTheMembersOfTheSameGuid) {
    auto clone = model().Clone();
    Property<int> money(&member<IntProperty>("money"));
    Event<> started(&member<VoidEvent>("levelStarted"));
    ValueProvider<int> constant(3);
    ValueProvider<int> fromModel{Property<int>(&member<IntProperty>("level"))};
    // The wrappers act on the Property, Event or ValueProvider they are given: Bind receives the
    // wrappers, yet it is money, started and fromModel that end up pointing into the clone. Those
    // objects must still be alive when Bind runs.
    DefualtReference moneyRef(money), startedRef(started);
    auto constantRef = MVVMExtensions::GetReference(constant);
    auto levelRef = MVVMExtensions::GetReference(fromModel);

    // A provider holding a constant has no member to repoint, so Bind passes over it without an
    // error and its value stays 3.
    clone->Bind(std::vector<IMemberReference*>{&moneyRef, &startedRef, &constantRef, &levelRef});
    EXPECT_EQ(money.Reference(), &In<IntProperty>(*clone, MONEY));
    EXPECT_EQ(started.Reference()->Model(), clone.get());
    EXPECT_EQ(fromModel.TypedProperty().Reference(), &In<IntProperty>(*clone, LEVEL));
    EXPECT_FALSE(constant.InPropertyMode());
    EXPECT_EQ(constant.Value(), 3);
}

TEST_F(SampleModel, CloneAndBindRepointsToTheNewCloneAndTheGuidCanBeRenamed) {
    Property<int> money(&member<IntProperty>("money"));
    std::vector<std::unique_ptr<IMemberReference>> references;
    references.push_back(std::make_unique<DefualtReference>(money));
    auto clone = model().CloneAndBind(references);
    EXPECT_EQ(money.Reference()->Model(), clone.get());

    // Renaming affects the clone alone; the source keeps its guid, so afterwards the two no longer
    // share one.
    clone->SetGUID("progress");
    EXPECT_EQ(clone->GUID(), "progress");
    EXPECT_EQ(model().GUID(), "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a");
}

// Bind handles references in list order and has no rollback. The failing one sits in the middle,
// so money is already in the clone while level, listed after it, still points to the source.
TEST_F(SampleModel, BindErrorsStopTheSequenceAndKeepEarlierReferencesRepointed) {
    auto clone = model().Clone();
    ModelFixture other;
    other.Load({{"Other.asset.json", Model({Member("elsewhere", "IntProperty")})}});

    Property<int> money(&member<IntProperty>("money"));
    Property<int> foreign(&other.Get<IntProperty>("Other.asset.json#elsewhere"));
    Property<int> level(&member<IntProperty>("level"));
    DefualtReference moneyRef(money), foreignRef(foreign), levelRef(level);
    try {
        clone->Bind(std::vector<IMemberReference*>{&moneyRef, &foreignRef, &levelRef});
        ADD_FAILURE();
    } catch (const engine::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(),
                     "Member with guid elsewhere not presented in PlayerProgress (DataModel)");
    }
    EXPECT_EQ(money.Reference()->Model(), clone.get());
    EXPECT_EQ(level.Reference()->Model(), &model());

    Property<int> empty;
    DefualtReference emptyRef(empty);
    ValueProvider<int> unassigned;
    auto unassignedRef = MVVMExtensions::GetReference(unassigned);
    InvalidReference invalid;
    // A null pointer in the list and a wrapper whose Property or provider has no member give
    // different messages. A default-constructed ValueProvider counts as an unset reference, unlike
    // one built from a constant.
    struct Case {
        IMemberReference* reference;
        const char* message;
    } cases[] = {{nullptr, "Member refernece can't be null"},
                 {&emptyRef, "Member reference can't be null"},
                 {&unassignedRef, "Member reference can't be null"},
                 {&invalid, "Invalid data model member reference exception"}};
    for (const auto& c : cases) {
        try {
            clone->Bind(std::vector<IMemberReference*>{c.reference});
            ADD_FAILURE() << c.message;
        } catch (const engine::Exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(invalid.Set(nullptr), engine::InvalidOperationException);
    EXPECT_THROW(invalid.Get(), engine::InvalidOperationException);
}

// TryGetClone searches the given model for the guid of the referenced member and also requires the
// member class to fit, so a matching guid alone is not enough.
TEST_F(SampleModel, TypedCloneLookupsReturnOnlyTheRequestedMemberClass) {
    auto clone = model().Clone();
    DataModelProperty<int>* typed = nullptr;
    EXPECT_TRUE(
        MVVMExtensions::TryGetClone(Property<int>(&member<IntProperty>("money")), *clone, typed));
    EXPECT_EQ(typed, &In<IntProperty>(*clone, MONEY));
    DataModelEvent<int>* event = nullptr;
    EXPECT_TRUE(
        MVVMExtensions::TryGetClone(Event<int>(&member<IntEvent>("moneyEarned")), *clone, event));
    EXPECT_EQ(event->Model(), clone.get());

    // Members of the two models share names and therefore guids, but differ in type: money is a
    // float in one and an int in the other, start a void event in one and an int event in the
    // other.
    ModelFixture other;
    other.Load({{"Other.asset.json",
                 Model({Member("money", "FloatProperty"), Member("start", "VoidEvent")})}});
    ModelFixture same;
    same.Load({{"Same.asset.json",
                Model({Member("money", "IntProperty"), Member("start", "IntEvent")})}});
    DataModel& otherModel = other.Get<DataModel>("Other.asset.json");
    EXPECT_FALSE(MVVMExtensions::TryGetClone(
        Property<int>(&same.Get<IntProperty>("Same.asset.json#money")), otherModel, typed));
    // typed still held the clone's money from the earlier success, so null here shows that a type
    // mismatch clears the result.
    EXPECT_EQ(typed, nullptr);
    EXPECT_FALSE(MVVMExtensions::TryGetClone(
        Event<int>(&same.Get<IntEvent>("Same.asset.json#start")), otherModel, event));
    // Without a payload type the lookup is looser: an Event<> made from an IntEvent finds the
    // VoidEvent of the same guid.
    DataModelEvent<>* untyped = nullptr;
    EXPECT_TRUE(MVVMExtensions::TryGetClone(Event<>(&same.Get<IntEvent>("Same.asset.json#start")),
                                            otherModel, untyped));
    // An unassigned Property gives false here, whereas binding one raises an exception.
    EXPECT_FALSE(MVVMExtensions::TryGetClone(Property<int>(), otherModel, typed));
}

TEST(DataModelTable, ClashingHashesKeepTheFirstMemberAndAreLoggedEachTimeTheTableIsBuilt) {
    // The test rests on these two guids sharing a hash. If the hash function changes, this stops
    // the test at once and a new clashing pair is needed.
    ASSERT_EQ(korvane::Core::GUIDField::StringToHash("bxC"),
              korvane::Core::GUIDField::StringToHash("cxb"));
    ModelFixture fixture;
    fixture.Load(
        {{"Clash.asset.json", Model({Member("bxC", "IntProperty"), Member("plain", "IntProperty"),
                                     Member("cxb", "FloatProperty")})}});
    DataModel& model = fixture.Get<DataModel>("Clash.asset.json");
    // Capturing starts before the first lookup because that lookup builds the table and logs the
    // clash.
    engine::LogCapture log;
    DataModelMember* found = nullptr;
    // Lookup goes by hash, and the table keeps the member that came first, so asking for "cxb"
    // returns the member "bxC". The log line names the guid of the later one.
    EXPECT_TRUE(MVVMExtensions::TryGetMember(model, "cxb", found));
    EXPECT_EQ(found, &fixture.Get<IntProperty>("Clash.asset.json#bxC"));
    const std::string line = "Multiple members with HASH " +
                             std::to_string(korvane::Core::GUIDField::StringToHash("bxC")) +
                             " (GUID: cxb )in model Clash (DataModel)";
    EXPECT_THAT(log.Messages(engine::LogType::Error), ::testing::ElementsAre(line));
    // Both members of the clash are counted, although a single line is logged for the pair.
    EXPECT_EQ(model.MembersCache().HashCollisionsCount(), 2u);
    EXPECT_TRUE(
        model.MembersCache().HasHashCollision(fixture.Get<FloatProperty>("Clash.asset.json#cxb")));
    EXPECT_FALSE(
        model.MembersCache().HasHashCollision(fixture.Get<IntProperty>("Clash.asset.json#plain")));

    MVVMExtensions::TryGetMember(model, "plain", found);
    EXPECT_EQ(log.entries().size(), 1u) << "a clean table is reused";
    // Marking the table dirty makes the next lookup rebuild it, which logs the clash again even
    // though the lookup is for an unrelated member.
    model.MembersCache().IsDirty = true;
    MVVMExtensions::TryGetMember(model, "plain", found);
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST(DataModelState, DuplicateMemberGuidsSaveOnlyTheFirstAndLogEveryTime) {
    ModelFixture fixture;
    json second = Member("b", "IntProperty", {{"_saveState", true}, {"_value", 2}});
    // Gives the second member the guid of the first while its name stays "b", so the log can tell
    // which of the two was dropped.
    second["_guid"]["_userDefinedId"] = "a";
    fixture.Load(
        {{"Dup.asset.json",
          Model({Member("a", "IntProperty", {{"_saveState", true}, {"_value", 1}}), second})}});
    DataModel& model = fixture.Get<DataModel>("Dup.asset.json");
    engine::LogCapture log;
    auto state = model.GetState();
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(state[0].data), 1);
    // The duplicate check runs on each call and remembers nothing, hence the same message twice
    // below.
    model.GetState();
    EXPECT_THAT(
        log.Messages(engine::LogType::Error),
        ::testing::ElementsAre(
            "Duplicate guid for member b (IntProperty) with guid a. Its state won't be serialized",
            "Duplicate guid for member b (IntProperty) with guid a. Its state won't be "
            "serialized"));
}

// With no members, saving, resetting and cloning still work; the state is an empty JSON array, not
// null or empty text.
TEST(DataModelState, AModelWithoutMembersHasAnEmptyState) {
    ModelFixture fixture;
    fixture.Load({{"Empty.asset.json", Model({})}});
    DataModel& model = fixture.Get<DataModel>("Empty.asset.json");
    EXPECT_TRUE(model.GetState().empty());
    EXPECT_EQ(model.SerializeAsJSON(false), "[]");
    EXPECT_NO_THROW(model.SetDefaultState());
    EXPECT_TRUE(model.Clone()->Members().empty());
}

TEST(DataModelFingerprint, DependsOnGuidsAndNamesInOrderAndLogsGaps) {
    ModelFixture fixture;
    // A and B are separate models with equal members and must hash alike, so the model's own name
    // plays no part. C has the same members in reverse order and must differ. D has an empty slot
    // at index 1.
    fixture.Load({{"A.asset.json", Model({Member("x", "IntProperty"), Member("y", "VoidEvent")})},
                  {"B.asset.json", Model({Member("x", "IntProperty"), Member("y", "VoidEvent")})},
                  {"C.asset.json", Model({Member("y", "VoidEvent"), Member("x", "IntProperty")})},
                  {"D.asset.json", Model({Member("x", "IntProperty"), nullptr})}});
    auto hash = [&](const char* file) {
        return MVVMHashUtility::ScriptGenerationSensitiveHash(fixture.Get<DataModel>(file));
    };
    EXPECT_EQ(hash("A.asset.json"), hash("B.asset.json"));
    EXPECT_EQ(hash("A.asset.json").ToString().size(), 32u);
    EXPECT_NE(hash("A.asset.json"), hash("C.asset.json"));
    // A clone keeps guids, names and order, so its fingerprint equals that of its source.
    EXPECT_EQ(MVVMHashUtility::ScriptGenerationSensitiveHash(
                  *fixture.Get<DataModel>("A.asset.json").Clone()),
              hash("A.asset.json"));

    // Opened just before hashing D, so the list holds that call's errors alone. The empty slot is
    // reported by its zero-based index and hashing goes on without throwing.
    engine::LogCapture log;
    hash("D.asset.json");
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ::testing::ElementsAre("Member on index 1 is missing in model D (DataModel)"));
}

} // namespace
