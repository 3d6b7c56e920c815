/*
 * Tests calls that are stored as data, a target plus a method name, and run by EventList::Invoke.
 * Door registers its methods by name and records every call as text; the lists hold
 * PersistentCalls built by Call, and Invoke looks the method up on the target, or on the target's
 * parts, and passes a stored or an event argument. Faults are expected in the log and not as
 * exceptions, so LogCapture is set up before the list is invoked. The last test covers static
 * methods, which are looked up without an object.
 */
#include "engine/core/LogCapture.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/MethodRegistry.h"

#include <gtest/gtest.h>

namespace {

// Writes each call down with its argument, so one comparison of the vector checks the method
// chosen, the value passed and the order.
struct Door : engine::Object {
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void SetLocked(bool locked) { calls.push_back(locked ? "locked" : "unlocked"); }
    void SetCode(int code) { calls.push_back("code " + std::to_string(code)); }
    void SetSpeed(float speed) { calls.push_back("speed " + std::to_string(speed)); }
    void Say(std::string text) { calls.push_back("say " + text); }
    void Follow(engine::Ref<engine::Object> other) { calls.push_back("follow " + other->name()); }
};

// Registration is what makes a method reachable by the string in PersistentCall::method; the
// parameter type of each one decides which stored argument it gets.
ENGINE_REGISTER_METHOD(Door, Open);
ENGINE_REGISTER_METHOD(Door, SetLocked);
ENGINE_REGISTER_METHOD(Door, SetCode);
ENGINE_REGISTER_METHOD(Door, SetSpeed);
ENGINE_REGISTER_METHOD(Door, Say);
ENGINE_REGISTER_METHOD(Door, Follow);

// Registers no methods, so a lookup by name on it finds nothing.
struct Stranger : engine::Object {};

// Stands for its parts, as a scene object stands for its components.
struct Holder : engine::Object {
    // Not owned, so the parts must live as long as the holder is used. Their order decides which
    // one answers a call.
    std::vector<engine::Object*> parts;
    std::size_t partCount() const override { return parts.size(); }
    engine::Object* PartAt(std::size_t index) const override { return parts[index]; }
};

// Leaves the argument fields at their defaults; a test sets the one its method takes through
// calls.back().
engine::PersistentCall Call(engine::Object& target, std::string method) {
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(&target);
    call.method = std::move(method);
    return call;
}

TEST(EventListTest, PersistentCallsRunInOrderWithTheirArgumentsThenListeners) {
    Door door;
    engine::Object guide;
    guide.SetName("Guide");
    engine::EventList<> list;
    list.calls.push_back(Call(door, "Open"));
    list.calls.push_back(Call(door, "SetLocked"));
    list.calls.back().boolArgument = true;
    list.calls.push_back(Call(door, "SetCode"));
    list.calls.back().intArgument = 42;
    list.calls.push_back(Call(door, "Say"));
    list.calls.back().stringArgument = "hi";
    list.calls.push_back(Call(door, "Follow"));
    list.calls.back().objectArgument = engine::Ref<engine::Object>(&guide);
    list.AddListener([&] { door.calls.push_back("listener"); });

    list.Invoke();
    EXPECT_EQ(door.calls, (std::vector<std::string>{"Open", "locked", "code 42", "say hi",
                                                    "follow Guide", "listener"}));
}

TEST(EventListTest, DynamicCallsReceiveTheEventsArgument) {
    Door door;
    engine::EventList<float> list;
    list.calls.push_back(Call(door, "SetSpeed"));
    // A dynamic call takes the 0.5 given to Invoke, while the next one, not marked, gets its
    // stored 1. std::to_string prints six decimals, hence "0.500000".
    list.calls.back().dynamic = true;
    list.calls.push_back(Call(door, "SetSpeed"));
    list.calls.back().floatArgument = 1;
    float heard = 0;
    list.AddListener([&](float value) { heard = value; });

    list.Invoke(0.5f);
    EXPECT_EQ(door.calls, (std::vector<std::string>{"speed 0.500000", "speed 1.000000"}));
    EXPECT_EQ(heard, 0.5f);
}

TEST(EventListTest, SkipsDestroyedTargetsAndLogsUnknownMethods) {
    engine::LogCapture log;
    Stranger stranger;
    stranger.SetName("Bob");
    engine::EventList<> list;
    {
        // The door is destroyed before Invoke, which leaves a call without a living target. It is
        // skipped silently, so the log holds one entry, for Bob, and not two.
        Door gone;
        list.calls.push_back(Call(gone, "Open"));
    }
    list.calls.push_back(Call(stranger, "Open"));
    list.Invoke();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, engine::LogType::Error);
    EXPECT_NE(log.entries()[0].message.find("\"Open\""), std::string::npos);
    EXPECT_NE(log.entries()[0].message.find("Bob"), std::string::npos);
}

TEST(EventListTest, ACallOnAnObjectWithoutTheMethodReachesItsFirstPartThatHasIt) {
    engine::LogCapture log;
    Stranger stranger;
    Door first, second;
    Holder holder;
    // The stranger comes first to show that a part without the method is passed over without an
    // error. The search ends at the first match, so the second door is not called.
    holder.parts = {&stranger, &first, &second};
    engine::EventList<> list;
    list.calls.push_back(Call(holder, "Open"));
    list.Invoke();
    EXPECT_EQ(first.calls, std::vector<std::string>{"Open"});
    EXPECT_TRUE(second.calls.empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST(MethodRegistryTest, FindsStaticMethodsByTypeLibraryAndName) {
    int calls = 0;
    engine::MethodRegistry::AddStatic({"tests.Cheats", "tests", "AddMoney", [&] { ++calls; }, {}});
    const auto* method = engine::MethodRegistry::FindStatic("tests.Cheats", "tests", "AddMoney");
    ASSERT_NE(method, nullptr);
    method->call();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::MethodRegistry::FindStatic("tests.Cheats", "", "AddMoney"), method);
    // The type and method name match here, but a differing library is enough to make the lookup
    // fail.
    EXPECT_EQ(engine::MethodRegistry::FindStatic("tests.Cheats", "other", "AddMoney"), nullptr);
    EXPECT_EQ(engine::MethodRegistry::FindStatic("tests.Cheats", "tests", "Nope"), nullptr);
}

} // namespace
