// The publisher keeps its transform in the component property while enabled; a second publisher
// that took the property over is not emptied by the first one going away.
#include "engine/scene/GameObject.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/MVVMComponents/TransformPublisher.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::MVVM::test::ModelFixture;

class TransformPublisherTest : public engine::test::WorldTest {
protected:
    // Owns the loaded model that target points into, so it must live as long as target is used.
    ModelFixture fixture;
    ComponentProperty* target = nullptr;

    void SetUp() override {
        fixture.Load({{"M.asset.json", Model({Member("counter", "ComponentProperty")})}});
        target = &fixture.Get<ComponentProperty>("M.asset.json#counter");
    }
    TransformPublisher& Publisher(const char* name) {
        engine::GameObject& object = world.Create(name);
        // The component is added to an inactive object so that its property is set before it is
        // enabled; enabling is the moment it publishes, and until the property is set it has
        // nowhere to write.
        object.SetActive(false);
        auto& publisher = object.AddComponent<TransformPublisher>();
        publisher._property = Property<engine::Ref<engine::Component>>(target);
        object.SetActive(true);
        return publisher;
    }
    const engine::Component* Published() const { return target->Value().Get(); }
};

TEST_F(TransformPublisherTest, ThePropertyHoldsTheEnabledPublishersTransform) {
    TransformPublisher& first = Publisher("First");
    EXPECT_EQ(Published(), &first.transform());

    TransformPublisher& second = Publisher("Second");
    EXPECT_EQ(Published(), &second.transform()) << "the latest one enabled takes the property";
    // On disable a publisher empties the property only if its own transform is still in there.
    // First finds Second's transform and leaves it; Second then finds its own and clears it to
    // null.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Published(), &second.transform()) << "the first one leaving keeps the second";
    second.gameObject().SetActive(false);
    EXPECT_EQ(Published(), nullptr);
}

} // namespace
