/*
 * Checks events that live as data-model assets: how a raise reaches typed and plain hearers, how
 * Event references forward to an asset, how an attribute filters event kinds, and how an EventsHub
 * turns firings into bound responses. The test types are registered under the names that the JSON
 * assets and the persistent calls use. Hearers write to a list, local to the test or the shared
 * heard in the hub tests, so that the number and order of notifications can be compared.
 */
#include "engine/core/LogCapture.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/MVVM/AcceptAllEventsAttribute.h"
#include "korvane/MVVM/CustomMemberDisplayName.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/EventsHub.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::MVVM::test::ModelFixture;
using nlohmann::json;

// The system declares no preset kind; games derive their own like this one.
class IntPresetEvent final : public DataModelEventPreset<int> {};

// Shared by the whole program because Respond is called by name and has no way to receive a list.
// EventsHubTest empties it before each test; otherwise entries of an earlier test would be
// counted.
std::vector<std::string> heard;

// A target for editor-bound responses.
struct Responder : engine::Component {
    // Takes no argument, so the same response fits the void event and the int event.
    void Respond() { heard.push_back(name()); }
};

} // namespace

// The JSON below names this type in its "type" field. The display name attached here is what
// CustomMemberDisplayName::TryGet hands back for the type.
ENGINE_REGISTER_TYPE(IntPresetEvent, korvane::MVVM::DataModelEvent<>, "IntPresetEvent",
                     "Tests.IntPresetEvent", "Tests",
                     korvane::MVVM::CustomMemberDisplayName{"Int preset"});
ENGINE_REGISTER_TYPE(Responder, engine::Component, "EventTestsResponder", "Tests.Responder",
                     "Tests");
// Makes the method available by name, as the persistent call in MakeHub asks for "Respond".
ENGINE_REGISTER_METHOD(Responder, Respond);

namespace {

// Adds one typed and one plain hearer. Both keep a reference to lines, which must outlive further
// raises, and they stay attached, so tests clear the list between raises instead of listening
// again. PrintToString puts quotes around strings, hence typed "boss" further down.
template <class T> void Listen(IReadOnlyEvent<T>& event, std::vector<std::string>& lines) {
    event.GenericInvoked().Add(
        [&lines](const T& value) { lines.push_back("typed " + ::testing::PrintToString(value)); });
    event.Invoked().Add([&lines] { lines.push_back("plain"); });
}

TEST(DataModelEventTest, TypedHearersRunBeforePlainOnes) {
    IntEvent event;
    std::vector<std::string> lines;
    Listen<int>(event, lines);
    event.Invoke(5);
    EXPECT_THAT(lines, ::testing::ElementsAre("typed 5", "plain"));
    lines.clear();
    event.Invoke();
    EXPECT_THAT(lines, ::testing::ElementsAre("plain"))
        << "a plain raise has no argument to hand out";
}

// A preset event carries its own argument for raises that bring none, such as those through an
// untyped reference.
TEST(DataModelEventTest, APresetEventRaisedWithoutArgumentUsesItsPreset) {
    ModelFixture fixture;
    fixture.Load({{"M.asset.json", Model({Member("preset", "IntPresetEvent", {{"Preset", 3}}),
                                          Member("legacy", "IntPresetEvent", {{"preset", 4}})})}});
    auto& preset = fixture.Get<IntPresetEvent>("M.asset.json#preset");
    EXPECT_EQ(fixture.Get<IntPresetEvent>("M.asset.json#legacy").Preset, 4)
        << "the older field name is read";

    std::vector<std::string> lines;
    Listen<int>(preset, lines);
    // Event<> knows no argument type, so the raise arrives without a value and the asset fills in
    // its preset 3. The typed reference below passes 8, which is used in place of the preset.
    Event<> reference(&preset);
    reference.Invoke();
    EXPECT_THAT(lines, ::testing::ElementsAre("typed 3", "plain"));
    lines.clear();
    Event<int>(&preset).Invoke(8);
    EXPECT_THAT(lines, ::testing::ElementsAre("typed 8", "plain"));

    CustomMemberDisplayName name;
    EXPECT_TRUE(CustomMemberDisplayName::TryGet(typeid(IntPresetEvent), name));
    EXPECT_EQ(name.DisplayName, "Int preset");
    // A type without the attribute yields false rather than a made-up name.
    EXPECT_FALSE(CustomMemberDisplayName::TryGet(typeid(IntEvent), name));
}

// Events share the member interface with properties but have nothing to save, so the state calls
// must cope with them inside a model.
TEST(DataModelEventTest, EventsHaveNoStateAndNeverSave) {
    ModelFixture fixture;
    fixture.Load(
        {{"M.asset.json", Model({Member("start", "VoidEvent"), Member("won", "IntEvent"),
                                 Member("coins", "IntProperty", {{"_saveState", true}})})}});
    DataModel& model = fixture.Get<DataModel>("M.asset.json");
    auto state = model.GetState();
    // Of the three members only coins is a property with _saveState set, so the two events must
    // not show up.
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].guid, "coins");
    // Must pass over the events: asking one for its default state throws, as checked below.
    model.SetDefaultState();
    auto& start = fixture.Get<VoidEvent>("M.asset.json#start");
    EXPECT_FALSE(start.SaveState());
    EXPECT_THROW(start.State(), engine::NotSupportedException);
    EXPECT_THROW(start.DefaultState(), engine::NotSupportedException);
    // Writing a state is ignored quietly, whereas reading one throws.
    EXPECT_NO_THROW(start.SetState(std::any(1)));
    // An event without an argument reports void, so the result is a valid type for both kinds.
    EXPECT_EQ(start.GetGenericType(), typeid(void));
    EXPECT_EQ(fixture.Get<IntEvent>("M.asset.json#won").GetGenericType(), typeid(int));
}

TEST(EventReferenceTest, ForwardsToTheAssetAndFailsWhenEmpty) {
    StringEvent asset;
    Event<std::string> reference(&asset);
    std::vector<std::string> lines;
    Listen<std::string>(reference, lines);
    reference.Invoke(std::string("boss"));
    EXPECT_THAT(lines, ::testing::ElementsAre("typed \"boss\"", "plain"));
    // The hearers were added through the reference but are counted on the asset, so the reference
    // keeps no list of its own.
    EXPECT_EQ(asset.Invoked().count(), 1u);

    // An empty reference throws on raising and on subscribing alike, so callers who may hold one
    // need HasReference first.
    Event<> empty;
    EXPECT_FALSE(empty.HasReference());
    EXPECT_THROW(empty.Invoke(), engine::NullReferenceException);
    EXPECT_THROW(empty.Invoked(), engine::NullReferenceException);
    IntProperty property;
    empty.SetReference(&property);
    EXPECT_FALSE(empty.HasReference()) << "a member that is no event empties the reference";

    Event<int> mismatched;
    // The asset is an event, but with a string argument. The argument type is checked in
    // OnAfterDeserialize, which the test therefore calls by hand; it logs an error and empties the
    // reference instead of throwing.
    mismatched.SetReference(&asset);
    // Has to exist before the call that logs, or the message would not be recorded.
    engine::LogCapture log;
    mismatched.OnAfterDeserialize();
    EXPECT_FALSE(mismatched.HasReference());
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "DataModelFieldValidator: invalid type reference, actual "
                             "type was StringEvent, and target type is Int32"));
}

TEST(AcceptAllEventsAttributeTest, AcceptsEventAssetsByMode) {
    VoidEvent voidEvent;
    IntEvent intEvent;
    IntProperty property;
    using Mode = AcceptAllEventsAttribute::Mode;
    // Without a mode any event passes, but a property or null does not. The whitelist lets through
    // the listed type, and the blacklist refuses it.
    const AcceptAllEventsAttribute all;
    const AcceptAllEventsAttribute white(Mode::Whitelist, {typeid(IntEvent)});
    const AcceptAllEventsAttribute black(Mode::Blacklist, {typeid(IntEvent)});
    EXPECT_TRUE(all.IsValidObject(&voidEvent));
    EXPECT_FALSE(all.IsValidObject(&property));
    EXPECT_FALSE(all.IsValidObject(nullptr));
    EXPECT_TRUE(white.IsValidObject(&intEvent));
    EXPECT_FALSE(white.IsValidObject(&voidEvent));
    EXPECT_FALSE(black.IsValidObject(&intEvent));
    EXPECT_TRUE(black.IsValidObject(&voidEvent));
    // The cast makes a mode outside the enumeration. The expectation spans construction and check,
    // so it does not say which of them throws.
    EXPECT_THROW(AcceptAllEventsAttribute(static_cast<Mode>(5), {}).IsValidObject(&voidEvent),
                 engine::ArgumentOutOfRangeException);
}

// Gives each test a world for components and a model with a void event "start" and an int event
// "win".
class EventsHubTest : public engine::test::WorldTest {
protected:
    void SetUp() override {
        heard.clear();
        fixture.Load(
            {{"M.asset.json", Model({Member("start", "VoidEvent"), Member("win", "IntEvent")})}});
    }
    // Looks the asset up by its id on every call. The store in fixture owns it, so the returned
    // reference is valid as long as the fixture is.
    DataModelEvent<>& event(const char* id) {
        return fixture.Get<DataModelEvent<>>(std::string("M.asset.json#") + id);
    }
    // A hub with one entry over the given events whose response calls Respond on `responder`.
    EventsHub& MakeHub(std::vector<DataModelEvent<>*> events, Responder& responder) {
        engine::GameObject& object = world.Create("hub");
        // The object stays inactive while the hub is added and its entry filled in. Activating it
        // at the end enables the hub with the complete entry, which is when it subscribes; an
        // entry pushed later would come too late for that.
        object.SetActive(false);
        auto& hub = object.AddComponent<EventsHub>();
        EventsHub::Entry entry;
        // A nullptr in the list becomes an empty reference, which the last test uses on purpose.
        for (auto* e : events) entry.events.emplace_back(e);
        engine::PersistentCall call;
        call.target = engine::Ref<engine::Object>(&responder);
        call.method = "Respond";
        entry.response.calls.push_back(call);
        hub.Entries().push_back(entry);
        object.SetActive(true);
        return hub;
    }
    ModelFixture fixture;
};

TEST_F(EventsHubTest, RespondsOncePerFiringWhileEnabled) {
    auto& responder = world.Create<Responder>("responder");
    auto& hub = MakeHub({&event("start"), &event("win")}, responder);
    event("start").Invoke();
    // event() returns the untyped base, so the cast is needed to raise with an argument; on a
    // wrong type it would throw. The response runs for this event too, although it takes no
    // number.
    dynamic_cast<IntEvent&>(event("win")).Invoke(2);
    EXPECT_EQ(heard.size(), 2u);

    hub.SetEnabled(false);
    event("start").Invoke();
    EXPECT_EQ(heard.size(), 2u);
    // Enabled, disabled and enabled again, then one firing: the count goes from 2 to 3. A
    // subscription left over from the first round would make it 4.
    hub.SetEnabled(true);
    hub.SetEnabled(false);
    hub.SetEnabled(true);
    event("start").Invoke();
    EXPECT_EQ(heard.size(), 3u) << "re-enabling does not subscribe twice";
}

TEST_F(EventsHubTest, UnsubscribesFromWhatItSubscribedToEvenAfterTheReferenceMoved) {
    auto& responder = world.Create<Responder>("responder");
    auto& hub = MakeHub({&event("start")}, responder);
    // The hub subscribed to "start" when it was enabled. Now its entry points at "win", so
    // unsubscribing through the current reference would leave the hearer on "start" behind.
    hub.Entries()[0].events[0].SetReference(&event("win"));
    hub.SetEnabled(false);
    EXPECT_EQ(event("start").Invoked().count(), 0u);
    event("start").Invoke();
    EXPECT_TRUE(heard.empty());
}

// Persistent calls find their method by name, so raising an event or writing a property works
// without a component in between.
TEST_F(EventsHubTest, EventListsCanRaiseEventsAndSetPlainProperties) {
    ModelFixture props;
    props.Load({{"P.asset.json",
                 Model({Member("coins", "IntProperty"), Member("title", "StringProperty")})}});
    engine::EventList<int> list;
    // Builds one call. dynamic decides whether the target gets the argument of the raise or the
    // one stored in the call; "gold" is stored in each of them, but it matters only for the title.
    auto call = [](engine::Object& target, const char* method, bool dynamic) {
        engine::PersistentCall c;
        c.target = engine::Ref<engine::Object>(&target);
        c.method = method;
        c.dynamic = dynamic;
        c.stringArgument = "gold";
        return c;
    };
    list.calls = {call(event("start"), "Invoke", false),
                  call(props.Get<IntProperty>("P.asset.json#coins"), "SetValue", true),
                  call(props.Get<StringProperty>("P.asset.json#title"), "SetValue", false)};
    int raised = 0;
    event("start").Invoked().Add([&] { ++raised; });
    // The raise carries 12: the dynamic call writes it to coins, the static one writes its stored
    // "gold" to title, and Invoke on the void event needs neither.
    list.Invoke(12);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(props.Get<IntProperty>("P.asset.json#coins").Value(), 12);
    EXPECT_EQ(props.Get<StringProperty>("P.asset.json#title").Value(), "gold");
}

TEST_F(EventsHubTest, AnEmptyEventReferenceIsLoggedAndTheOthersStillRespond) {
    auto& responder = world.Create<Responder>("responder");
    // Created before MakeHub, because the hub reports the empty reference while it is being
    // enabled there.
    engine::LogCapture log;
    MakeHub({nullptr, &event("start")}, responder);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "EventsHub: event 0 of an entry has no event assigned"));
    // The index in the message counts from 0, so event 0 is the nullptr. The event after it must
    // still be subscribed.
    event("start").Invoke();
    EXPECT_EQ(heard.size(), 1u);
}

} // namespace
