/*
 * Implements the panels and the recording applicator that the binder suites share. The fixture's
 * constructor empties the journal and loads the two models; Panel then builds a binder object and
 * uses Text to put an applicator under it. Tests trigger the binding themselves, by stepping the
 * world or setting a model, and the applicator's callbacks then write to the journal.
 */
#include "tests/korvane/MVVM/BinderFixture.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "korvane/MVVM/BindingUtil.h"

namespace korvane::MVVM::test {

std::vector<std::string>& BindingJournal() {
    // One list serves the whole process, since applicators hold no pointer to the fixture. It
    // outlives each test, which is why the BinderTest constructor clears it.
    static std::vector<std::string> journal;
    return journal;
}

MemberReferences RecordingApplicator::GetUsedMembers() {
    MemberReferences references;
    // References are listed in the order they are appended here, under the same field names that
    // Reflect uses.
    BindingUtil::Append(references, "_value", _value);
    BindingUtil::Append(references, "_limit", _limit);
    return references;
}

void RecordingApplicator::Reflect(engine::Reflector& r) {
    r.Field("_value", _value);
    r.Field("_limit", _limit);
}

void RecordingApplicator::Record(const char* call) {
    // An object at the root has no parent and is recorded without the prefix.
    engine::Transform* parent = transform().parent();
    BindingJournal().push_back((parent ? parent->name() + "/" : std::string()) + name() + "." +
                               call);
}

BinderTest::BinderTest() {
    journal.clear();
    models.Load({{"Panel.asset.json", Model({Member("money", "IntProperty", {{"_value", 5}}),
                                             Member("limit", "IntProperty")})},
                 {"Other.asset.json", Model({Member("foreign", "IntProperty")}, "other")}});
}

BinderTest::PanelParts BinderTest::Panel(const std::string& name, bool cloneDefinition) {
    auto& binder = world.Create(name).AddComponent<DataModelBinder>();
    binder.SetModelDefinition(&definition());
    binder.SetCloneDefinition(cloneDefinition);
    return {&binder, &Text(binder, "Text")};
}

RecordingApplicator& BinderTest::Text(DataModelBinder& binder, const std::string& name) {
    auto& text = world.Create(name, binder.transform()).AddComponent<RecordingApplicator>();
    text._value = Property<int>(&money());
    return text;
}

} // namespace korvane::MVVM::test

ENGINE_REGISTER_TYPE(korvane::MVVM::test::RecordingApplicator, korvane::MVVM::DataModelApplicator,
                     "BinderTestsApplicator", "Tests.BinderTestsApplicator", "Tests");
