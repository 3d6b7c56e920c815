/*
 * Checks the ways to hold a value that others can watch: property assets, local properties,
 * Property references to an asset, ValueProviders that hold a constant or a property, and
 * component references. Writes go in through the typed or the std::any interface, and a Journal
 * records which notifications come out and in what order. The loading tests feed JSON through a
 * reader whose resolveReference callback hands out the objects, since wrong targets are dropped or
 * refused during loading.
 */
#include "engine/core/LogCapture.h"
#include "engine/reflect/JsonReader.h"
#include "korvane/MVVM/ComponentReference.h"
#include "korvane/MVVM/ComponentReferenceLink.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/LocalProperty.h"
#include "korvane/MVVM/Property.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/MVVM/ValueProvider.h"
#include "korvane/MVVMComponents/CameraProperty.h"
#include "korvane/MVVMComponents/SpriteProperty.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::MVVM::test::ModelFixture;
using nlohmann::json;

// Records the notifications of any property kind, in the order they arrive.
template <class T> struct Journal {
    std::vector<std::string> lines;
    // The handlers capture this, so the journal must not be moved or destroyed while the property
    // can still raise. A change adds two lines, "void" and the old and new value as "0->2.5".
    void Watch(IDataModelProperty<T>& property) {
        property.VoidValueChanged().Add([this] { lines.push_back("void"); });
        property.ValueChanged().Add([this](const T& from, const T& to) {
            lines.push_back(::testing::PrintToString(from) + "->" + ::testing::PrintToString(to));
        });
    }
};

// An empty fixture: the typed suite runs every test below once for the asset kind and once for the
// local kind, so both must keep the same contract.
template <class P> class PropertyContract : public ::testing::Test {};
using PropertyKinds = ::testing::Types<FloatProperty, LocalProperty<float>>;
TYPED_TEST_SUITE(PropertyContract, PropertyKinds);

TYPED_TEST(PropertyContract, NotifiesOnlyRealChangesVoidFirst) {
    TypeParam property;
    Journal<float> journal;
    journal.Watch(property);
    // A new property holds 0, so this write changes nothing.
    property.SetValue(0.0f);
    EXPECT_TRUE(journal.lines.empty()) << "an equal write raises nothing";
    property.SetValue(2.5f);
    EXPECT_THAT(journal.lines, ::testing::ElementsAre("void", "0->2.5"));

    journal.lines.clear();
    // The first write goes from 2.5 to NaN and adds two lines. The second must add none, although
    // NaN compares unequal to itself in C++, so a plain != would raise again.
    property.SetValue(std::numeric_limits<float>::quiet_NaN());
    property.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(journal.lines.size(), 2u) << "NaN equals NaN";

    journal.lines.clear();
    property.SetValueWithoutNotify(4.0f);
    EXPECT_TRUE(journal.lines.empty());
    // Raises without a change, so the old and new value are both the current 4, the one written
    // silently before.
    property.InvokeUpdate();
    EXPECT_THAT(journal.lines, ::testing::ElementsAre("void", "4->4"));
    EXPECT_EQ(property.GetValue(), 4.0f);
}

TYPED_TEST(PropertyContract, ObjectValueWritesConvertOrNameTheFault) {
    TypeParam property;
    Journal<float> journal;
    journal.Watch(property);
    // The stored int64 is converted because 3 fits a float without loss. The string "3" is refused
    // rather than parsed, and the failed write leaves the value alone.
    property.SetObjectValue(std::any(std::int64_t{3}));
    EXPECT_EQ(property.Value(), 3.0f);
    // any_cast needs the exact type, so this also proves that a float comes out and not the int64
    // that went in.
    EXPECT_EQ(std::any_cast<float>(property.ObjectValue()), 3.0f);
    EXPECT_THAT(journal.lines, ::testing::ElementsAre("void", "0->3"));
    EXPECT_THROW(property.SetObjectValue(std::any(std::string("3"))), engine::InvalidCastException);
    EXPECT_EQ(property.Value(), 3.0f);
}

TEST(DataModelPropertyTest, LocalPropertyConstructors) {
    LocalProperty<int> initial(7);
    EXPECT_EQ(static_cast<const int&>(initial), 7);
    std::vector<int> seen;
    // This constructor takes a first listener instead of a first value. The property starts from
    // 0, so writing 1 hands the listener 0 and 1.
    LocalProperty<int> watched(
        LocalProperty<int>::ValueChangedCallback([&](const int& from, const int& to) {
            seen.insert(seen.end(), {from, to});
        }));
    watched.SetValue(1);
    EXPECT_THAT(seen, ::testing::ElementsAre(0, 1));
}

// _saveState alone is not enough: object, curve, component, camera and sprite values are not saved
// even with the flag set.
TEST(DataModelPropertyTest, SaveStateNeedsTheFlagAndASavableValueType) {
    ModelFixture fixture;
    fixture.Load(
        {{"M.asset.json",
          Model({Member("on", "IntProperty", {{"_saveState", true}}), Member("off", "IntProperty"),
                 Member("object", "ObjectProperty", {{"_saveState", true}}),
                 Member("curve", "AnimationCurveProperty", {{"_saveState", true}}),
                 Member("component", "ComponentProperty", {{"_saveState", true}}),
                 Member("camera", "CameraProperty", {{"_saveState", true}}),
                 Member("sprite", "SpriteProperty", {{"_saveState", true}})})}});
    EXPECT_TRUE(fixture.Get<IntProperty>("M.asset.json#on").SaveState());
    EXPECT_FALSE(fixture.Get<IntProperty>("M.asset.json#off").SaveState());
    EXPECT_FALSE(fixture.Get<ObjectProperty>("M.asset.json#object").SaveState());
    EXPECT_FALSE(fixture.Get<AnimationCurveProperty>("M.asset.json#curve").SaveState());
    EXPECT_FALSE(fixture.Get<ComponentProperty>("M.asset.json#component").SaveState());
    EXPECT_FALSE(fixture.Get<CameraProperty>("M.asset.json#camera").SaveState());
    EXPECT_FALSE(fixture.Get<SpriteProperty>("M.asset.json#sprite").SaveState());
    // Of the seven members only "on" has both the flag and a value type that can be saved.
    EXPECT_EQ(fixture.Get<DataModel>("M.asset.json").GetState().size(), 1u);
    EXPECT_EQ(fixture.Get<IntProperty>("M.asset.json#on").GetGenericType(), typeid(int));
}

TEST(DataModelPropertyTest, ObjectPropertiesCompareByIdentity) {
    ObjectProperty property;
    // Both hold the same number, so telling them apart proves that the objects count and not their
    // contents.
    IntProperty a, b;
    int changes = 0;
    property.VoidValueChanged().Add([&] { ++changes; });
    property.SetValue(engine::Ref<engine::Object>(&a));
    property.SetValue(engine::Ref<engine::Object>(&a));
    property.SetValue(engine::Ref<engine::Object>(&b));
    // Null to a and a to b are changes; the second write of a is not.
    EXPECT_EQ(changes, 2);
}

TEST(PropertyReferenceTest, ForwardsEverythingToTheAssetAndFailsWhenEmpty) {
    IntProperty asset;
    Property<int> reference(&asset);
    Journal<int> journal;
    // The journal watches the reference, yet it hears what the asset raises.
    journal.Watch(reference);
    reference.SetValue(5);
    EXPECT_EQ(asset.Value(), 5);
    EXPECT_EQ(static_cast<const int&>(reference), 5);
    EXPECT_EQ(std::any_cast<int>(reference.ObjectValue()), 5);
    reference.InvokeUpdate();
    EXPECT_THAT(journal.lines, ::testing::ElementsAre("void", "0->5", "void", "5->5"));
    EXPECT_TRUE(reference.HasReference());

    Property<int> empty;
    // Reading, writing and subscribing all throw on an empty reference, so HasReference is the way
    // to test for one.
    EXPECT_FALSE(empty.HasReference());
    EXPECT_THROW(empty.Value(), engine::NullReferenceException);
    EXPECT_THROW(empty.SetValue(1), engine::NullReferenceException);
    EXPECT_THROW(empty.VoidValueChanged(), engine::NullReferenceException);

    VoidEvent event;
    Property<> untyped;
    // The event is a data-model member but no property, so the reference ends up empty without an
    // exception.
    untyped.SetReference(&event);
    EXPECT_FALSE(untyped.HasReference()) << "a member that is no property empties the reference";
}

// Carries two typed references and an untyped one, so the same target can be loaded into all
// three. The names given in Reflect are the keys used in the JSON below.
struct Holder : engine::Reflectable {
    Property<float> speed;
    Property<int> count;
    Property<> any;
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("count", count);
        r.Field("any", any);
    }
};

TEST(PropertyReferenceTest, ATypedReferenceDropsATargetOfAnotherValueTypeWhenLoaded) {
    ModelFixture fixture;
    fixture.Load(
        {{"M.asset.json", Model({Member("level", "IntProperty"), Member("start", "VoidEvent")})}});
    auto load = [&](const json& fields) {
        Holder holder;
        engine::JsonReadContext context{"holder.json", "holder", {}};
        // Finds the object in the fixture's store. Set returns false when the slot cannot take the
        // object, which becomes the AssetException expected at the end.
        context.resolveReference = [&](const json& value, engine::RefSlot& slot,
                                       const std::string&) {
            if (!slot.Set(fixture.store.Find<engine::Object>(value.get<std::string>())))
                throw engine::AssetException("holder.json", "holder", "", "wrong kind");
        };
        engine::JsonReader(fields, context).Read(holder);
        return holder;
    };
    engine::LogCapture log;
    // level holds an int, so the float reference is emptied with a logged error, while the int and
    // the untyped reference keep it.
    Holder holder = load({{"speed", {{"_property", "M.asset.json#level"}}},
                          {"count", {{"_property", "M.asset.json#level"}}},
                          {"any", {{"_property", "M.asset.json#level"}}}});
    EXPECT_FALSE(holder.speed.HasReference());
    EXPECT_TRUE(holder.count.HasReference());
    EXPECT_TRUE(holder.any.HasReference());
    // A typed reference lets the event through at first and then drops it with an error, so
    // loading carries on. The untyped one below refuses it while the reference is resolved, and
    // the load fails.
    holder = load({{"count", {{"_property", "M.asset.json#start"}}}});
    EXPECT_FALSE(holder.count.HasReference());
    EXPECT_THAT(
        log.Messages(engine::LogType::Error),
        ::testing::ElementsAre("DataModelFieldValidator: invalid type reference, actual type was "
                               "IntProperty, and target type is Single",
                               "DataModelFieldValidator: invalid type reference, actual type was "
                               "VoidEvent, and target type is Int32"));
    EXPECT_THROW(load({{"any", {{"_property", "M.asset.json#start"}}}}), engine::AssetException)
        << "an untyped property reference refuses an event outright";
}

TEST(ValueProviderTest, ValueModeHoldsAConstantWithoutNotifications) {
    // Constructed from a plain value, the provider starts in value mode and needs no asset.
    ValueProvider<int> provider(1);
    EXPECT_FALSE(provider.InPropertyMode());
    EXPECT_EQ(provider.Value(), 1);
    provider.SetValue(5);
    EXPECT_EQ(static_cast<const int&>(provider), 5);
    // Converts like a property does: the int64 6 fits an int.
    provider.SetObjectValue(std::any(std::int64_t{6}));
    EXPECT_EQ(provider.GetValue(), 6);
    // A constant has no list of subscribers, so subscribing throws instead of silently never
    // calling back. Code that takes any provider should check InPropertyMode first.
    EXPECT_THROW(provider.ValueChanged(), engine::NotSupportedException);
    EXPECT_THROW(provider.VoidValueChanged(), engine::NotSupportedException);
    EXPECT_THROW(provider.InvokeUpdate(), engine::NotSupportedException);

    ValueProvider<int> copy = provider;
    copy.SetValue(9);
    EXPECT_EQ(provider.Value(), 6) << "copies do not share the constant";
}

TEST(ValueProviderTest, PropertyModeReadsAndWritesTheReferencedProperty) {
    IntProperty asset;
    // Constructed from a reference, the provider starts in property mode.
    ValueProvider<int> provider{Property<int>(&asset)};
    // Copied before the write, so seeing the 3 later proves that the copy reads the asset and not
    // a saved value.
    ValueProvider<int> copy = provider;
    EXPECT_TRUE(provider.InPropertyMode());
    Journal<int> journal;
    journal.Watch(provider);
    provider.SetValue(3);
    EXPECT_EQ(asset.Value(), 3);
    EXPECT_EQ(copy.Value(), 3) << "copies share the referenced property";
    EXPECT_EQ(asset.ValueChanged().count(), 1u) << "subscribers are the property's";
    provider.SetValueWithoutNotify(8);
    EXPECT_EQ(asset.Value(), 8);
    // The silent write of 8 reached the asset but added no lines.
    EXPECT_THAT(journal.lines, ::testing::ElementsAre("void", "0->3"));

    // A default provider is in property mode with an empty reference, so reading it throws rather
    // than giving 0.
    ValueProvider<int> unassigned;
    EXPECT_TRUE(unassigned.InPropertyMode());
    EXPECT_THROW(unassigned.Value(), engine::NullReferenceException);
}

struct ProviderHolder : engine::Reflectable {
    ValueProvider<int> provider;
    void Reflect(engine::Reflector& r) override { r.Field("provider", provider); }
};

TEST(ValueProviderTest, LoadsItsModeAndRejectsAModeOutsideTheEnumeration) {
    ProviderHolder holder;
    engine::JsonReadContext context{"p.json", "p", {}};
    // Mode 1 is the constant, taken from _value.
    engine::JsonReader(json{{"provider", {{"_mode", 1}, {"_value", 4}}}}, context).Read(holder);
    EXPECT_EQ(holder.provider.Value(), 4);
    // Loading accepts the unknown mode 7. The fault shows only at use, where both reading and
    // writing throw.
    engine::JsonReader(json{{"provider", {{"_mode", 7}}}}, context).Read(holder);
    EXPECT_THROW(holder.provider.Value(), engine::NotSupportedException);
    EXPECT_THROW(holder.provider.SetValue(1), engine::NotSupportedException);
}

using ComponentReferenceTest = engine::test::WorldTest;

// Two unrelated component types, so that a property can hold a component that is not a Target.
struct Target : engine::Component {};
struct Other : engine::Component {};

TEST_F(ComponentReferenceTest, ComponentReferenceReachesAComponentDirectlyOrThroughAProperty) {
    auto& target = world.Create<Target>("target");
    auto& other = world.Create<Other>("other");

    ComponentReference<Target> direct;
    direct.SetDirectReference(&target);
    EXPECT_EQ(static_cast<Target*>(direct), &target);

    ModelFixture fixture;
    fixture.Load({{"M.asset.json", Model({Member("camera", "ComponentProperty")})}});
    ComponentProperty& property = fixture.Get<ComponentProperty>("M.asset.json#camera");
    // Gives the reader a way to the reference's serialized fields, which decide the kind of
    // reference.
    struct ReferenceHolder : engine::Reflectable {
        ComponentReference<Target> reference;
        void Reflect(engine::Reflector& r) override { r.Field("reference", reference); }
    } holder;
    engine::JsonReadContext context{"c.json", "c", {}};
    // Ignores the JSON value and always hands out the one property, so the path in the text below
    // is not looked up.
    context.resolveReference = [&](const json&, engine::RefSlot& slot, const std::string&) {
        slot.Set(&property);
    };
    // Reads a given kind into the same holder and returns what the reference then yields.
    auto load = [&](int type) {
        engine::JsonReader(
            json{{"reference",
                  {{"_refrenceType", type},
                   {"_mvvmComponentProperty", {{"_property", "M.asset.json#camera"}}}}}},
            context)
            .Read(holder);
        return holder.reference.Reference();
    };
    property.SetValue(engine::Ref<engine::Component>(&target));
    EXPECT_EQ(load(3), &target);
    // The property accepts any component, so the type is checked when the reference is read, and a
    // mismatch gives null instead of an exception.
    property.SetValue(engine::Ref<engine::Component>(&other));
    EXPECT_EQ(load(3), nullptr) << "a component of another type yields nothing";
    EXPECT_EQ(load(1), nullptr) << "link references are obsolete";
    // Kind 2 also yields null, although the JSON does fill in _mvvmComponentProperty: that field
    // serves kind 3.
    EXPECT_EQ(load(2), nullptr) << "no property assigned";
    EXPECT_THROW(load(9), engine::ArgumentOutOfRangeException);

    // Setting a direct target also switches the kind, which until now was the unusable 9.
    holder.reference.SetDirectReference(&target);
    EXPECT_EQ(holder.reference.GetRefrenceType(),
              ComponentReference<Target>::RefrenceType::DirectReference);
}

TEST_F(ComponentReferenceTest, ComponentReferenceLinkPublishesItsTargetWhenEnabled) {
    ModelFixture fixture;
    fixture.Load({{"M.asset.json", Model({Member("published", "ComponentProperty")})}});
    ComponentProperty& property = fixture.Get<ComponentProperty>("M.asset.json#published");
    engine::GameObject& object = world.Create("linked");
    // Kept inactive so that the link is not enabled before its target and source have been read;
    // it publishes at the moment it is enabled.
    object.SetActive(false);
    auto& target = object.AddComponent<Target>();
    auto& link = object.AddComponent<ComponentReferenceLink>();
    engine::JsonReadContext context{"l.json", "l", {}};
    // "#target" stands for the component, and any other reference resolves to the property.
    context.resolveReference = [&](const json& value, engine::RefSlot& slot, const std::string&) {
        if (value == "#target")
            slot.Set(&target);
        else
            slot.Set(&property);
    };
    engine::JsonReader(
        json{{"_target", "#target"}, {"_source", {{"_property", "M.asset.json#published"}}}},
        context)
        .Read(link);
    // Loading alone publishes nothing; the property is still null until the object becomes active.
    EXPECT_EQ(property.Value(), nullptr);
    object.SetActive(true);
    EXPECT_EQ(property.Value().Get(), &target);
}

} // namespace
