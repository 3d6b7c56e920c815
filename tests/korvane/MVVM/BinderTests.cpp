/*
 * Tests how a binder points the applicators below it at the members of its current model. The
 * usual path is to build panels from the fixture, step the world so the binders bind at start,
 * then set another model and look at the references, the journal and the raised events. A model
 * change runs in a fixed order: the new model becomes current, the binder's own applicators are
 * bound one by one, linked binders get the model, and ModelChanged comes last. Further tests cover
 * reflected fields, model constraints and interfaces that find members by hash.
 */
#include "engine/core/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "korvane/MVVM/BindMemberAttribute.h"
#include "korvane/MVVM/DataModelApplicator.h"
#include "korvane/MVVM/DataModelBinder.h"
#include "korvane/MVVM/DataModelInterface.h"
#include "korvane/MVVM/MVVMExtensions.h"
#include "korvane/MVVM/ModelConstraintAttribute.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/korvane/MVVM/BinderFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::BinderTest;
using korvane::MVVM::test::RecordingApplicator;
using ::testing::ElementsAre;

// The guid must exist in the model, because the result is dereferenced even after a failed check.
// The fatal ASSERT macros can't be used here, as they return without a value and this function has
// to return a reference.
DataModelMember& FindIn(DataModel& model, const char* guid) {
    DataModelMember* member = nullptr;
    EXPECT_TRUE(MVVMExtensions::TryGetMember(model, guid, member));
    return *member;
}

TEST_F(BinderTest, APanelShowsTheDefinitionOrItsOwnClone) {
    for (const bool clone : {false, true}) {
        SCOPED_TRACE(clone ? "cloning binders" : "binders of the definition");
        auto [binderA, textA] = Panel("A", clone);
        auto [binderB, textB] = Panel("B", clone);
        // Cleared after both panels are built, so the entries compared below come from the step
        // alone.
        journal.clear();
        world.Step();

        EXPECT_THAT(journal,
                    ElementsAre("A/Text.Before", "A/Text.After", "B/Text.Before", "B/Text.After"));
        EXPECT_EQ(textA->Binder(), binderA);
        EXPECT_EQ(textA->CurrentDataModel(), binderA->CurrentModel());
        DataModel* modelA = binderA->CurrentModel();
        ASSERT_NE(modelA, nullptr);
        // Holds in both rounds: a definition counts as cloned from itself, so this also passes
        // when the binder shows the definition directly.
        EXPECT_TRUE(modelA->ClonedFrom(&definition()));
        EXPECT_EQ(modelA == &definition(), !clone);
        EXPECT_EQ(textA->_value.Asset(), &FindIn(*modelA, "money"))
            << "re-pointed to the current model's member";

        // Written through panel A and read through panel B. Without clones both references lead to
        // the definition's one member, so B reads 42; with clones B still reads the 5 it was
        // loaded with.
        textA->_value.SetValue(42);
        EXPECT_EQ(textB->_value.Value(), clone ? 5 : 42) << "clones keep separate values";
        EXPECT_EQ(money().Value(), clone ? 5 : 42) << "a clone leaves the definition alone";
        // The round without clones has written 42 into the definition. It must be 5 again before
        // the next round, whose clones copy their starting value from it.
        money().SetValue(5);
        // Both panels go before the next round, or their applicators would add entries to its
        // journal.
        engine::DestroyImmediate(binderA->gameObject());
        engine::DestroyImmediate(binderB->gameObject());
    }
}

TEST_F(BinderTest, ANestedBinderOwnsItsWholeSubtree) {
    auto [outer, outerText] = Panel("Outer", true);
    engine::GameObject& inner = world.Create("Inner", outer->transform());
    auto& innerBinder = inner.AddComponent<DataModelBinder>();
    innerBinder.SetModelDefinition(&definition());
    innerBinder.SetCloneDefinition(true);
    // Two levels below the inner binder, with a plain object between them, so the search for the
    // nearest binder has to climb past "Box" and still stop before "Outer".
    auto& innerText = world.Create("Deep", world.Create("Box", inner.transform()).transform())
                          .AddComponent<RecordingApplicator>();
    innerText._value = Property<int>(&money());

    std::vector<IDataModelBindable*> boundByOuter;
    // Subscribed before the step, because the binding at start is what raises this event.
    outer->ModelBinded().Add([&](DataModel*, std::span<IDataModelBindable* const> bindables) {
        boundByOuter.assign(bindables.begin(), bindables.end());
    });
    world.Step();

    EXPECT_THAT(boundByOuter, ElementsAre(outerText));
    EXPECT_EQ(innerText.Binder(), &innerBinder);
    EXPECT_EQ(innerText._value.Asset()->Model(), innerBinder.CurrentModel());
    EXPECT_NE(innerBinder.CurrentModel(), outer->CurrentModel());
    outer->Refresh();
    EXPECT_EQ(innerText.Binder(), &innerBinder) << "the outer binder does not refresh it either";
}

// Binding and finding a binder are separate steps. Activation only does the second, so the
// applicator knows its binder while its reference still leads to the definition; the next model
// change binds it like the other children.
TEST_F(BinderTest,
       AnInactiveChildGetsItsBinderWhenActivatedButKeepsItsMembersUntilTheModelChanges) {
    auto [binder, unused] = Panel("Panel", true);
    engine::GameObject& hidden = world.Create("Hidden", binder->transform());
    hidden.SetActive(false);
    auto* text = &hidden.AddComponent<RecordingApplicator>();
    text->_value = Property<int>(&money());
    world.Step();
    EXPECT_EQ(text->Binder(), nullptr);
    EXPECT_EQ(text->_value.Asset(), &money()) << "not bound while inactive";

    journal.clear();
    text->gameObject().SetActive(true);
    EXPECT_EQ(text->Binder(), binder);
    EXPECT_EQ(text->_value.Asset(), &money()) << "activation refreshes, it does not bind";
    EXPECT_TRUE(journal.empty());

    // The binder gets a plain pointer, and the test keeps ownership of the clone.
    std::unique_ptr<DataModel> next = definition().Clone();
    binder->SetCurrentModel(next.get());
    EXPECT_EQ(text->_value.Asset()->Model(), next.get());
}

TEST_F(BinderTest, SettingTheCurrentModelAgainDoesNothing) {
    auto [binder, text] = Panel("Panel", true);
    world.Step();
    int changes = 0;
    binder->ModelChanged().Add([&](DataModel*, DataModel*) { ++changes; });
    journal.clear();
    // The same pointer is recognised before anything is bound, so neither the applicators nor the
    // subscribers hear of it.
    binder->SetCurrentModel(binder->CurrentModel());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(BinderTest, ModelsOutsideTheDefinitionAreRefused) {
    auto [binder, text] = Panel("Panel", false);
    world.Step();
    // The other model has no link to the panel's definition, and that link is what makes a model
    // acceptable.
    EXPECT_THAT([&] { binder->SetCurrentModel(&other()); },
                ::testing::ThrowsMessage<engine::ArgumentException>(
                    ::testing::HasSubstr("in not cloned from defenition model")));
    // The definition is taken away below, so even a model that descends from it is refused, and
    // with a different exception: there is nothing left to compare it to.
    std::unique_ptr<DataModel> cloneOfClone = definition().Clone()->Clone();
    binder->SetModelDefinition(nullptr);
    EXPECT_THAT([&] { binder->SetCurrentModel(cloneOfClone.get()); },
                ::testing::ThrowsMessage<engine::InvalidOperationException>(
                    ::testing::StrEq("Model defenition not defined")));
    EXPECT_EQ(binder->CurrentModel(), &definition()) << "a refused model changes nothing";
}

TEST_F(BinderTest, LinkedBindersGetTheModelBeforeModelChangedIsRaised) {
    auto [binder, text] = Panel("Main", false);
    auto [linked, linkedText] = Panel("Linked", false);
    // The empty reference in front must be skipped without keeping the model from the binder after
    // it.
    binder->LinkedBinders() = {engine::Ref<DataModelBinder>(),
                               engine::Ref<DataModelBinder>(linked)};
    world.Step();
    // The handlers are added after the step, so the order holds only what the one SetCurrentModel
    // call raises.
    std::vector<std::string> order;
    linked->ModelChanged().Add([&](DataModel*, DataModel*) { order.push_back("linked"); });
    binder->ModelChanged().Add([&](DataModel* old, DataModel* now) {
        order.push_back("main");
        EXPECT_EQ(old, &definition());
        EXPECT_EQ(linked->CurrentModel(), now);
    });

    std::unique_ptr<DataModel> clone = definition().Clone();
    binder->SetCurrentModel(clone.get());
    EXPECT_THAT(order, ElementsAre("linked", "main"));
    EXPECT_EQ(linkedText->_value.Asset()->Model(), clone.get())
        << "the linked binder binds its own panel";
}

// Applicators are bound in child order: Text, Foreign, Last. Foreign refers to a member of the
// other model, so the search for its guid throws between its Before and After calls. Nothing is
// rolled back, and what would have followed is left out: Last, the linked binder and ModelChanged.
TEST_F(BinderTest, AMemberMissingFromTheModelStopsTheRestOfTheBinding) {
    auto [binder, first] = Panel("Panel", false);
    auto [linked, linkedText] = Panel("Linked", false);
    binder->LinkedBinders() = {engine::Ref<DataModelBinder>(linked)};
    auto& stranger = Text(*binder, "Foreign");
    stranger._value = Property<int>(&foreign());
    auto& last = Text(*binder, "Last");
    engine::LogCapture log; // the binding at start fails the same way
    world.Step();
    bool changed = false;
    binder->ModelChanged().Add([&](DataModel*, DataModel*) { changed = true; });
    // The failed binding at start has already written entries; without this the list below would
    // hold them too.
    journal.clear();

    std::unique_ptr<DataModel> clone = definition().Clone();
    EXPECT_THAT([&] { binder->SetCurrentModel(clone.get()); },
                ::testing::ThrowsMessage<engine::KeyNotFoundException>(
                    ::testing::StartsWith("Member with guid foreign not presented in ")));
    EXPECT_THAT(journal,
                ElementsAre("Panel/Text.Before", "Panel/Text.After", "Panel/Foreign.Before"));
    EXPECT_EQ(first->_value.Asset()->Model(), clone.get()) << "what was bound stays bound";
    EXPECT_EQ(last._value.Asset(), &money());
    EXPECT_EQ(binder->CurrentModel(), clone.get()) << "the new model stays current";
    // Linked binders come after the binder's own applicators, so this one never received the
    // clone.
    EXPECT_EQ(linked->CurrentModel(), &definition());
    EXPECT_FALSE(changed);
}

TEST_F(BinderTest, ValueProvidersAreBoundOnlyInPropertyMode) {
    auto [binder, text] = Panel("Panel", false);
    text->_limit = ValueProvider<int>(3);
    auto& byProperty = Text(*binder, "ByProperty");
    byProperty._limit = ValueProvider<int>(Property<int>(&limit()));
    auto& unset = Text(*binder, "Unset");
    world.Step();

    std::unique_ptr<DataModel> clone = definition().Clone();
    // Changed only after the step, as this provider would already make the binding at start fail.
    // Unset is the last child, so Text and ByProperty have been handled by the time it throws.
    unset._limit = ValueProvider<int>();
    EXPECT_THAT([&] { binder->SetCurrentModel(clone.get()); },
                ::testing::ThrowsMessage<engine::InvalidOperationException>(
                    ::testing::StrEq("Member reference can't be null")))
        << "a provider in property mode needs a property";
    EXPECT_EQ(text->_limit.Value(), 3) << "value mode is skipped";
    EXPECT_EQ(byProperty._limit.TypedProperty().Asset()->Model(), clone.get());
}

// The binder is looked up again as part of SetParent, so no step is needed between a move and its
// check. At the root there is no binder, and the applicator then has no model either.
TEST_F(BinderTest, ReparentingMovesAnApplicatorToTheNearestBinder) {
    auto [binderA, text] = Panel("A", false);
    auto [binderB, unused] = Panel("B", false);
    world.Step();
    text->transform().SetParent(&binderB->transform());
    EXPECT_EQ(text->Binder(), binderB);
    text->transform().SetParent(nullptr);
    EXPECT_EQ(text->Binder(), nullptr);
    EXPECT_EQ(text->CurrentDataModel(), nullptr);
}

// Marks two fields for reflection binding and declares one more.
class ReflectedApplicator final : public RecordingApplicator {
public:
    Property<int> _marked;
    // Starts with two empty references, so that listing has elements to number and a test can fill
    // them one at a time.
    std::vector<Property<int>> _list{Property<int>(), Property<int>()};
    Property<int> _unmarked;
    std::vector<int> _numbers;

    bool UseReflectionsBinding() const override { return true; }
    void Reflect(engine::Reflector& r) override {
        BindMemberAttribute::Field(r, "_marked", _marked);
        r.Field("_unmarked", _unmarked);
        BindMemberAttribute::Field(r, "_list", _list);
        // Marked like the others, but its elements are plain ints and no references, so it adds
        // nothing to the list.
        BindMemberAttribute::Field(r, "_numbers", _numbers);
        // The base registers _value and _limit without the mark. They reach the list of references
        // through GetUsedMembers, after the marked ones.
        RecordingApplicator::Reflect(r);
    }
};

TEST_F(BinderTest, ReflectionBindingListsMarkedFieldsInOrderBeforeTheDeclaredOnes) {
    auto& panel = world.Create("Panel").AddComponent<DataModelBinder>();
    panel.SetModelDefinition(&definition());
    auto& applicator =
        world.Create("Reflected", panel.transform()).AddComponent<ReflectedApplicator>();
    applicator._marked = Property<int>(&money());
    applicator._list[1] = Property<int>(&limit());
    applicator._value = Property<int>(&money());
    std::vector<std::string> fields;
    for (const BindingReference& reference : BindingUtil::GetAllReferences(applicator))
        fields.push_back(reference.Field());
    // Listing does not filter: _list[0] is still empty and _limit holds a plain value, yet both
    // appear. Whether a reference is skipped or refused is settled when it is bound.
    EXPECT_THAT(fields, ElementsAre("_marked", "_list[0]", "_list[1]", "_value", "_limit"));

    // The empty slot gets a member before the step, since binding refuses a null member reference.
    applicator._list[0] = Property<int>(&money());
    world.Step();
    EXPECT_EQ(applicator._marked.Asset(), &money());
    std::unique_ptr<DataModel> clone = definition().Clone();
    panel.SetCurrentModel(clone.get());
    EXPECT_EQ(applicator._marked.Asset()->Model(), clone.get());
    EXPECT_EQ(applicator._list[1].Asset()->Model(), clone.get());
}

TEST_F(BinderTest, ModelConstraintsReadTheApplicatorsCurrentModel) {
    auto [binder, text] = Panel("Panel", true);
    world.Step();
    // The constraint names a member of the applicator by string. CurrentDataModel yields a model;
    // _value is a property and so is refused below.
    EXPECT_EQ(ModelConstraintAttribute::GetModel({"CurrentDataModel"}, *text),
              binder->CurrentModel());
    EXPECT_THAT([&] { ModelConstraintAttribute::GetModel({"_value"}, *text); },
                ::testing::ThrowsMessage<engine::NotSupportedException>(
                    ::testing::StrEq(" is not supported for ModelConstraintAttribute")));
}

// An interface written for the test model: one member it has, one it lacks.
class TestModelInterface final : public DataModelInterface {
public:
    Property<int> Money;
    Event<> Missing;

    // The members are cached here and not by the base constructor, because while the base is being
    // built a virtual call does not reach this override and Money and Missing do not exist yet.
    explicit TestModelInterface(DataModel* model) : DataModelInterface(model) { CacheMembers(); }
    std::string GetSourceGUID() const override { return "0123456789abcdef0123456789abcdef"; }
    // Runs again on SetModel, which is how Money follows the view to a clone.
    void CacheMembers() override {
        CacheMember(Money, korvane::Core::GUIDField::StringToHash("money"));
        // No member of the test model has this hash, so the lookup fails, logs one error and
        // leaves Missing empty.
        CacheMember(Missing, 12345);
    }
};

TEST_F(BinderTest, AModelInterfaceFindsItsMembersByHashAndLogsTheMissingOnes) {
    engine::LogCapture log;
    TestModelInterface view(&definition());
    EXPECT_EQ(view.Money.Asset(), &money());
    EXPECT_FALSE(view.Missing.HasReference());
    // One entry means that Money was found without a message; only Missing is reported.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_THAT(
        log.entries()[0].message,
        ::testing::StartsWith(
            "<b>DataModelInterface</b>: Can't restore reference to member with guid hash 12345 ("));

    std::unique_ptr<DataModel> clone = definition().Clone();
    view.SetModel(clone.get());
    EXPECT_EQ(view.Money.Asset()->Model(), clone.get());
    view.SetModel(nullptr);
    EXPECT_FALSE(view.Money.HasReference()) << "without a model every reference is empty";
}

} // namespace
