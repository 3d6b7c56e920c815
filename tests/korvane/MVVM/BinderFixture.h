#pragma once
// Panels for the binder suites: a model with two int members ("money" 5, "limit" 0), another
// model with a "foreign" member, and an applicator that records the binding calls it gets into
// a journal as "<parent>/<name>.Before" and ".After".
#include "korvane/MVVM/DataModelApplicator.h"
#include "korvane/MVVM/DataModelBinder.h"
#include "korvane/MVVM/Property.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/MVVM/ValueProvider.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace korvane::MVVM::test {

std::vector<std::string>& BindingJournal();

class RecordingApplicator : public DataModelApplicator {
public:
    Property<int> _value;
    ValueProvider<int> _limit = ValueProvider<int>(0);

    void BeforeModelBinded() override { Record("Before"); }
    MemberReferences GetUsedMembers() override;
    void AfterModelBinded() override { Record("After"); }
    void Reflect(engine::Reflector& r) override;

private:
    void Record(const char* call);
};

class BinderTest : public ::testing::Test {
protected:
    struct PanelParts {
        DataModelBinder* binder;
        RecordingApplicator* text;
    };

    BinderTest();

    // A root object with a binder of the test model and a child "Text" showing "money".
    PanelParts Panel(const std::string& name, bool cloneDefinition);
    // Another child of the binder's object showing "money".
    RecordingApplicator& Text(DataModelBinder& binder, const std::string& name);

    DataModel& definition() { return models.Get<DataModel>("Panel.asset.json"); }
    DataModel& other() { return models.Get<DataModel>("Other.asset.json"); }
    IntProperty& money() { return models.Get<IntProperty>("Panel.asset.json#money"); }
    IntProperty& limit() { return models.Get<IntProperty>("Panel.asset.json#limit"); }
    IntProperty& foreign() { return models.Get<IntProperty>("Other.asset.json#foreign"); }

    std::vector<std::string>& journal = BindingJournal();
    ModelFixture models;
    engine::test::World world;
};

} // namespace korvane::MVVM::test
