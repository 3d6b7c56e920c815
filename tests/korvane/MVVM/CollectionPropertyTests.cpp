/*
 * Tests list-valued model members: what each change announces, how references to them load and
 * forward, and how their contents are saved, restored and cloned. The plain tests work on a
 * collection directly, while the fixtures load small models from JSON and reach members by
 * "file#id". Changes are watched through a journal that turns each notification into a line of
 * text, so a case can compare order and content at once. The state tests write a model to JSON,
 * change it and read it back, and also feed in states that must be refused.
 */
#include "engine/core/LogCapture.h"
#include "engine/reflect/JsonReader.h"
#include "engine/scene/Destroy.h"
#include "korvane/MVVM/CollectionProperty.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/MVVMExtensions.h"
#include "korvane/MVVM/TypedCollectionProperties.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/MVVMComponents/SpriteCollectionProperty.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::MVVM::test::ModelFixture;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Ints = std::vector<std::int32_t>;

// Gives {1,2} as "[1,2]" and an empty list as "[]".
template <class List> std::string Show(const List& list) {
    std::ostringstream text;
    text << "[";
    for (std::size_t i = 0; i < list.size(); ++i) text << (i ? "," : "") << list[i];
    text << "]";
    return text.str();
}

// Every notification of a collection, in arrival order, with the list size seen at that moment.
struct Journal {
    std::vector<std::string> lines;
    // Takes the interface, so a collection and a reference to one can both be watched. The
    // handlers keep pointers to the journal and the collection, so both must exist for as long as
    // notifications can arrive.
    void Watch(IDataModelCollectionProperty<std::int32_t>& collection) {
        // The count is read inside the handler, which shows that the list has already changed when
        // the item is announced: adding 3 to {1,2} reports "of 3".
        collection.ItemAdded().Add([this, &collection](const std::int32_t& item) {
            lines.push_back("added " + std::to_string(item) + " of " +
                            std::to_string(collection.Count()));
        });
        collection.ItemRemoved().Add([this, &collection](const std::int32_t& item) {
            lines.push_back("removed " + std::to_string(item) + ", " +
                            std::to_string(collection.Count()) + " left");
        });
        collection.VoidValueChanged().Add([this] { lines.push_back("void"); });
        // Compares addresses, not contents. A change in place passes the one list as both old and
        // new and reads "same"; a replaced list passes two objects and reads "->".
        collection.ValueChanged().Add([this](const Ints& from, const Ints& to) {
            lines.push_back(Show(from) + (&from == &to ? " same " : " -> ") + Show(to));
        });
    }
};

TEST(CollectionPropertyTest, ChangesAnnounceTheItemThenUpdateTheWholeListOnce) {
    struct Case {
        const char* what;
        Ints initial;
        std::function<void(IntCollectionProperty&)> change;
        std::vector<std::string> lines;
        Ints after;
    };
    // Adding c.Value()[0] passes an element of the very list that is growing, so its value must
    // survive a reallocation. Insert accepts an index equal to the count, but RemoveAt and SetAt
    // do not: with two elements, 2 is valid only for Insert. SetAt notifies even when the value
    // stays the same, and Clear even when the list is empty. A refused index changes nothing and
    // raises nothing.
    const Case cases[] = {
        {"add",
         {1, 2},
         [](auto& c) { c.Add(3); },
         {"added 3 of 3", "void", "[1,2,3] same [1,2,3]"},
         {1, 2, 3}},
        {"add an element of the list itself",
         {1, 2},
         [](auto& c) { c.Add(c.Value()[0]); },
         {"added 1 of 3", "void", "[1,2,1] same [1,2,1]"},
         {1, 2, 1}},
        {"insert at the end",
         {1, 2},
         [](auto& c) { c.Insert(2, 9); },
         {"added 9 of 3", "void", "[1,2,9] same [1,2,9]"},
         {1, 2, 9}},
        {"insert at the front",
         {1, 2},
         [](auto& c) { c.Insert(0, 9); },
         {"added 9 of 3", "void", "[9,1,2] same [9,1,2]"},
         {9, 1, 2}},
        {"remove takes the first equal element",
         {1, 2, 1},
         [](auto& c) { EXPECT_TRUE(c.Remove(1)); },
         {"removed 1, 2 left", "void", "[2,1] same [2,1]"},
         {2, 1}},
        {"remove an absent item", {1, 2}, [](auto& c) { EXPECT_FALSE(c.Remove(7)); }, {}, {1, 2}},
        {"remove at an index",
         {1, 2, 3},
         [](auto& c) { c.RemoveAt(1); },
         {"removed 2, 2 left", "void", "[1,3] same [1,3]"},
         {1, 3}},
        {"clear removes from the last to the first",
         {1, 2, 3},
         [](auto& c) { c.Clear(); },
         {"removed 3, 2 left", "removed 2, 1 left", "removed 1, 0 left", "void", "[] same []"},
         {}},
        {"clear an empty list still updates",
         {},
         [](auto& c) { c.Clear(); },
         {"void", "[] same []"},
         {}},
        {"set an element",
         {1, 2},
         [](auto& c) { c.SetAt(0, 5); },
         {"void", "[5,2] same [5,2]"},
         {5, 2}},
        {"set an element to its own value",
         {1, 2},
         [](auto& c) { c.SetAt(1, 2); },
         {"void", "[1,2] same [1,2]"},
         {1, 2}},
        {"write an equal list",
         {1, 2},
         [](auto& c) {
             // Unlike SetAt, writing a whole list compares first, and an equal one raises nothing.
             c.SetValue({1, 2});
         },
         {},
         {1, 2}},
        {"write another list",
         {1, 2},
         [](auto& c) { c.SetValue({3}); },
         {"void", "[1,2] -> [3]"},
         {3}},
        {"write without notification",
         {1, 2},
         [](auto& c) { c.SetValueWithoutNotify({4}); },
         {},
         {4}},
        {"force an update",
         {1, 2},
         [](auto& c) { c.InvokeUpdate(); },
         {"void", "[1,2] same [1,2]"},
         {1, 2}},
        {"remove past the end",
         {1, 2},
         [](auto& c) { EXPECT_THROW(c.RemoveAt(2), engine::ArgumentOutOfRangeException); },
         {},
         {1, 2}},
        {"insert past the end",
         {1, 2},
         [](auto& c) { EXPECT_THROW(c.Insert(3, 0), engine::ArgumentOutOfRangeException); },
         {},
         {1, 2}},
        {"set past the end",
         {1, 2},
         [](auto& c) { EXPECT_THROW(c.SetAt(2, 0), engine::ArgumentOutOfRangeException); },
         {},
         {1, 2}},
    };
    for (const Case& c : cases) {
        IntCollectionProperty collection;
        // Filled without notification and before the journal subscribes, so the lines come from
        // the change alone.
        collection.SetValueWithoutNotify(c.initial);
        Journal journal;
        journal.Watch(collection);
        c.change(collection);
        EXPECT_EQ(journal.lines, c.lines) << c.what;
        EXPECT_EQ(collection.Value(), c.after) << c.what;
    }
}

TEST(CollectionPropertyTest, AnEqualListKeepsTheListObjectAndAnotherListIsCopied) {
    IntCollectionProperty collection;
    collection.SetValue({1, 2});
    // The address of the elements tells a kept list from an equal copy, which comparing values
    // could not.
    const std::int32_t* storage = collection.Value().data();
    collection.SetValue(Ints{1, 2});
    EXPECT_EQ(collection.Value().data(), storage) << "an equal write must not replace the list";

    Ints given{5, 6};
    collection.SetValue(given);
    // Growing the caller's list afterwards must not show up in the collection.
    given.push_back(7);
    EXPECT_EQ(collection.Value(), (Ints{5, 6}));
}

TEST(CollectionPropertyTest, ReadsAreTheListsOwnAndRaiseNothing) {
    StringCollectionProperty names;
    names.SetValue({"a", "b", "a"});
    // Counting starts after the list is filled, so the zero at the end speaks for the reads alone.
    int notifications = 0;
    names.VoidValueChanged().Add([&] { ++notifications; });

    EXPECT_EQ(names.Count(), 3u);
    EXPECT_FALSE(names.IsReadOnly());
    EXPECT_EQ(names[1], "b");
    // "a" stands at 0 and 2, and the first position wins; an absent item gives -1 instead of an
    // exception.
    EXPECT_EQ(names.IndexOf("a"), 0);
    EXPECT_EQ(names.IndexOf("z"), -1);
    EXPECT_TRUE(names.Contains("b"));
    std::vector<std::string> seen(names.begin(), names.end());
    EXPECT_THAT(seen, ElementsAre("a", "b", "a"));
    std::string copied[5];
    // The three names go to positions 1 to 3, and the untouched slots 0 and 4 stay empty strings.
    names.CopyTo(copied, 1);
    EXPECT_THAT(copied, ElementsAre("", "a", "b", "a", ""));
    EXPECT_THROW(names.CopyTo(copied, 3), engine::ArgumentException)
        << "three items do not fit from index 3 of 5";
    EXPECT_THROW(names.At(3), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(notifications, 0);
}

TEST(CollectionPropertyTest, SaveStateNeedsTheFlagAndAnElementTypeASaveCanHold) {
    ModelFixture fixture;
    // The flag alone is not enough: objects and sprites carry it too, yet report false because of
    // their element types. "off" has a type that could be saved but lacks the flag.
    const json on = {{"_saveState", true}};
    fixture.Load({{"M.asset.json", Model({Member("flags", "BoolCollectionProperty", on),
                                          Member("ints", "IntCollectionProperty", on),
                                          Member("names", "StringCollectionProperty", on),
                                          Member("off", "IntCollectionProperty"),
                                          Member("objects", "ObjectCollectionProperty", on),
                                          Member("sprites", "SpriteCollectionProperty", on)})}});
    auto saves = [&](const char* id) {
        return fixture.Get<DataModelMember>(std::string("M.asset.json#") + id).SaveState();
    };
    EXPECT_TRUE(saves("flags"));
    EXPECT_TRUE(saves("ints"));
    EXPECT_TRUE(saves("names"));
    EXPECT_FALSE(saves("off"));
    EXPECT_FALSE(saves("objects"));
    EXPECT_FALSE(saves("sprites"));
    EXPECT_EQ(fixture.Get<IntCollectionProperty>("M.asset.json#ints").GetGenericType(),
              typeid(std::int32_t))
        << "a collection's generic type is its element type";
}

// Holds one reference of each kind the load check must tell apart.
struct Holder : engine::Reflectable {
    CollectionProperty<std::int32_t> ints;
    CollectionProperty<std::string> names;
    Property<std::int32_t> number;
    void Reflect(engine::Reflector& r) override {
        r.Field("ints", ints);
        r.Field("names", names);
        r.Field("number", number);
    }
};

class CollectionReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Load(
            {{"M.asset.json", Model({Member("ints", "IntCollectionProperty", {{"_value", {1, 2}}}),
                                     Member("level", "IntProperty")})}});
    }
    Holder Load(const json& fields) {
        Holder holder;
        engine::JsonReadContext context{"holder.json", "holder", {}};
        // Looks the id up as a plain engine::Object, so an asset of the wrong type is still found
        // and it is left to the field being read to reject it.
        context.resolveReference = [&](const json& value, engine::RefSlot& slot,
                                       const std::string&) {
            slot.Set(fixture.store.Find<engine::Object>(value.get<std::string>()));
        };
        engine::JsonReader(fields, context).Read(holder);
        return holder;
    }
    IntCollectionProperty& ints() {
        return fixture.Get<IntCollectionProperty>("M.asset.json#ints");
    }
    ModelFixture fixture;
};

TEST_F(CollectionReferenceTest, ALoadedReferenceKeepsOnlyACollectionOfItsElementType) {
    engine::LogCapture log;
    const json ints = {{"_property", "M.asset.json#ints"}};
    const json level = {{"_property", "M.asset.json#level"}};
    Holder kept = Load({{"ints", ints}, {"number", level}});
    EXPECT_TRUE(kept.ints.HasReference());
    EXPECT_TRUE(kept.number.HasReference());
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());

    // Each field gets an existing asset of the wrong kind: a single int for a list of ints, an int
    // list for a list of strings, and an int list for a single int. The errors come in the order
    // in which Holder reflects its fields.
    Holder dropped = Load({{"ints", level}, {"names", ints}, {"number", ints}});
    EXPECT_FALSE(dropped.ints.HasReference());
    EXPECT_FALSE(dropped.names.HasReference());
    EXPECT_FALSE(dropped.number.HasReference()) << "an int collection is no int property";
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ElementsAre("DataModelFieldValidator: invalid type reference, actual type was "
                            "IntProperty, and target type is Int32",
                            "DataModelFieldValidator: invalid type reference, actual type was "
                            "IntCollectionProperty, and target type is String",
                            "DataModelFieldValidator: invalid type reference, actual type was "
                            "IntCollectionProperty, and target type is Int32"));
}

TEST_F(CollectionReferenceTest, ForwardsTheListSurfaceToTheAssetAndFailsWhenEmpty) {
    Holder holder = Load({{"ints", {{"_property", "M.asset.json#ints"}}}});
    Journal journal;
    // Watches through the reference, so the lines below also show that events of the asset arrive
    // there unchanged.
    journal.Watch(holder.ints);
    holder.ints.Add(3);
    EXPECT_TRUE(holder.ints.Remove(1));
    holder.ints.SetValue({8});
    EXPECT_EQ(ints().Value(), Ints{8});
    EXPECT_EQ(holder.ints.Count(), 1u);
    EXPECT_THAT(journal.lines,
                ElementsAre("added 3 of 3", "void", "[1,2,3] same [1,2,3]", "removed 1, 2 left",
                            "void", "[2,3] same [2,3]", "void", "[2,3] -> [8]"));
    // By now the list is {8}, so clearing it removes exactly one item. The subscription is on the
    // asset while Clear goes through the reference.
    int itemEvents = 0;
    ints().ItemRemoved().Add([&](const std::int32_t&) { ++itemEvents; });
    holder.ints.Clear();
    EXPECT_EQ(itemEvents, 1) << "subscriptions through the reference and on the asset are one list";

    // This reference was never loaded. Reads and changes alike throw instead of treating it as an
    // empty list.
    EXPECT_THROW(holder.names.Add("x"), engine::NullReferenceException);
    EXPECT_THROW(holder.names.Count(), engine::NullReferenceException);
}

TEST_F(CollectionReferenceTest, AnIndexOutsideTheListNamesTheMember) {
    try {
        // The list has two elements, so 5 lies outside it. The message gives the index, the member
        // and its type, which lets a log reader find the asset.
        ints().RemoveAt(5);
        FAIL() << "no range error";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("Index 5 is out of range of ints (IntCollectionProperty)"));
    }
}

using ComponentCollectionTest = engine::test::WorldTest;

struct Wanted : engine::Component {};
struct Unwanted : engine::Component {};
class ComponentCollectionProperty final
    : public DataModelCollectionProperty<engine::Ref<engine::Component>> {};

TEST_F(ComponentCollectionTest, GetComponentsYieldsTheElementsOfTheTypeInOrder) {
    auto& first = world.Create<Wanted>("first");
    auto& other = world.Create<Unwanted>("other");
    auto& second = world.Create<Wanted>("second");
    auto& destroyed = world.Create<Wanted>("destroyed");
    ComponentCollectionProperty collection;
    // Mixes what must be left out, namely another type, an empty slot and a component about to be
    // destroyed, with two wanted ones. They are listed against their creation order, so the result
    // shows that the list's order counts.
    collection.SetValue({&second, &other, {}, &destroyed, &first});
    // The list still holds its entry for this component, but the reference no longer leads to a
    // live object and is skipped.
    engine::DestroyImmediate(destroyed.gameObject());
    CollectionProperty<engine::Ref<engine::Component>> reference(&collection);
    EXPECT_THAT(MVVMExtensions::GetComponents<Wanted>(reference), ElementsAre(&second, &first));
}

} // namespace

class CollectionStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const json on = {{"_saveState", true}};
        // The members differ in what a load without their data leaves behind: flags and ints have
        // defaults, names has none. "objects" lacks the save flag and refers to "level" of the
        // same file, so the clone test can see where such a reference leads.
        fixture.Load(
            {{"M.asset.json",
              Model(
                  {Member("flags", "BoolCollectionProperty",
                          {{"_saveState", true},
                           {"_value", {true, false}},
                           {"_defaultValue", {false}}}),
                   Member("ints", "IntCollectionProperty",
                          {{"_saveState", true}, {"_value", {1, 2, 3}}, {"_defaultValue", {7}}}),
                   Member("names", "StringCollectionProperty",
                          {{"_saveState", true}, {"_value", {"a"}}}),
                   Member("objects", "ObjectCollectionProperty", {{"_value", {"#level", nullptr}}}),
                   Member("level", "IntProperty")})}});
    }
    DataModel& model() { return fixture.Get<DataModel>("M.asset.json"); }
    template <class T> T& member(const char* id) {
        return fixture.Get<T>(std::string("M.asset.json#") + id);
    }
    ModelFixture fixture;
};

TEST_F(CollectionStateTest, ListsRoundTripThroughTheJsonStateAndMissingOnesTakeTheirDefaults) {
    const std::string saved = model().SerializeAsJSON(false);
    // Only members that save their state appear, so "objects" and "level" are absent.
    EXPECT_EQ(json::parse(saved), json::parse(R"([{"guid": "flags", "data": [true, false]},
                                                  {"guid": "ints", "data": [1, 2, 3]},
                                                  {"guid": "names", "data": ["a"]}])"));

    auto& ints = member<IntCollectionProperty>("ints");
    ints.Add(4);
    member<BoolCollectionProperty>("flags").Clear();
    member<StringCollectionProperty>("names").SetValue({"b", "c"});
    std::vector<std::string> updates;
    // Subscribed after the 4 was added, so the only update recorded is the one the load causes.
    ints.ValueChanged().Add(
        [&](const Ints& from, const Ints& to) { updates.push_back(Show(from) + "->" + Show(to)); });
    model().DeserializedAsJSON(saved);
    EXPECT_EQ(ints.Value(), (Ints{1, 2, 3}));
    EXPECT_EQ(member<BoolCollectionProperty>("flags").Value(), (std::vector<bool>{true, false}));
    EXPECT_EQ(member<StringCollectionProperty>("names").Value(), std::vector<std::string>{"a"});
    EXPECT_THAT(updates, ElementsAre("[1,2,3,4]->[1,2,3]"))
        << "a loaded list notifies like a written one";

    // The state mentions ints alone. The load does not leave the others as they were: flags falls
    // back to its default {false}, and names, having none, becomes empty.
    model().DeserializedAsJSON(R"([{"guid": "ints", "data": [5]}])");
    EXPECT_EQ(ints.Value(), Ints{5});
    EXPECT_EQ(member<BoolCollectionProperty>("flags").Value(), std::vector<bool>{false});
    EXPECT_TRUE(member<StringCollectionProperty>("names").Value().empty());
}

TEST_F(CollectionStateTest, AStateOfTheWrongKindNamesTheMemberAndChangesNothing) {
    struct Case {
        const char* guid;
        json data;
        const char* error; // nullptr: accepted
    };
    // A whole number written as 1.0 fits an int list, but 1.5 does not. 3000000000 is above the
    // Int32 maximum of 2147483647, so the list is reported as Int64. Numbers are not taken as
    // booleans, nor text as numbers. An empty list has no element type to object to and is
    // accepted.
    const Case cases[] = {
        {"ints", json::array(), nullptr},
        {"ints", {1.0, 2}, nullptr},
        {"names", json::array(), nullptr},
        {"ints", {"1"}, "ints (IntCollectionProperty) is List<String>"},
        {"ints", {3000000000LL}, "ints (IntCollectionProperty) is List<Int64>"},
        {"ints", {1.5}, "ints (IntCollectionProperty) is List<Double>"},
        {"ints", 3,
         "ints (IntCollectionProperty) is Int64 3, which does not fit its value type List<Int32>"},
        {"ints", nullptr, "ints (IntCollectionProperty) is null"},
        {"flags", {1, 0}, "flags (BoolCollectionProperty) is List<Int64>"},
        {"names", {true}, "names (StringCollectionProperty) is List<Boolean>"},
    };
    for (const Case& c : cases) {
        // A sound change of another member comes first: it must not be applied either.
        const json other = std::string(c.guid) == "names"
                               ? json{{"guid", "ints"}, {"data", {9}}}
                               : json{{"guid", "names"}, {"data", {"changed"}}};
        // The sound change stands before the faulty one. Had the load applied members as it read
        // them, the first would already be changed when the second throws.
        const json state = json::array({other, {{"guid", c.guid}, {"data", c.data}}});
        // Taken anew for each case, because the accepted rows do change the model.
        const std::string before = model().SerializeAsJSON(false);
        if (!c.error) {
            EXPECT_NO_THROW(model().DeserializedAsJSON(state.dump())) << state.dump();
            continue;
        }
        try {
            model().DeserializedAsJSON(state.dump());
            ADD_FAILURE() << "accepted " << state.dump();
        } catch (const engine::InvalidCastException& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
        EXPECT_EQ(model().SerializeAsJSON(false), before) << "a faulty state changes no member";
    }
    try {
        // A list without one common element type fails with a FormatException, not the
        // InvalidCastException that a uniform list of the wrong type gives.
        model().DeserializedAsJSON(R"([{"guid": "ints", "data": [1, "a"]}])");
        ADD_FAILURE() << "a mixed list was accepted";
    } catch (const engine::FormatException& error) {
        EXPECT_THAT(error.what(), HasSubstr("member ints"));
    }
}

TEST_F(CollectionStateTest, ACloneCopiesTheListsAndKeepsTheirObjectsTheSame) {
    auto clone = model().Clone();
    DataModelMember* found = nullptr;
    ASSERT_TRUE(MVVMExtensions::TryGetMember(*clone, "ints", found));
    auto& clonedInts = dynamic_cast<IntCollectionProperty&>(*found);
    EXPECT_EQ(clonedInts.Value(), (Ints{1, 2, 3}));
    EXPECT_EQ(clonedInts.DefaultValue(), Ints{7});
    // Changes the clone only; the original must keep its three elements, which shows that the list
    // was copied and not shared.
    clonedInts.Add(9);
    EXPECT_EQ(member<IntCollectionProperty>("ints").Value(), (Ints{1, 2, 3}));

    ASSERT_TRUE(MVVMExtensions::TryGetMember(*clone, "objects", found));
    const auto& objects = dynamic_cast<ObjectCollectionProperty&>(*found).Value();
    ASSERT_EQ(objects.size(), 2u);
    // The list is copied but the objects in it are not: the entry still leads to the original
    // model's "level", not to the clone's member of that name. The empty entry keeps its place.
    EXPECT_EQ(objects[0].Get(), &member<IntProperty>("level"));
    EXPECT_EQ(objects[1].Get(), nullptr);
}
