/*
 * Checks the life of pooled tween modules and one concrete value module. Modules are taken from a
 * pool shared by the tests for their type, and resetting the owning pointer gives them back,
 * cleaned for the next user. As the pool outlives a single test, the counts are compared with
 * values read beforehand or after every handle has been returned.
 */
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenModule.h"
#include "korvane/Tweening/ValueModule.h"

#include <gtest/gtest.h>

namespace korvane::Tweening {
namespace {

// A minimal module with two fields that are treated differently: CopyValuesTo carries mark over
// but leaves runtimeState out. That difference lets a test tell a copy of the values from a
// field-by-field copy.
class MarkModule final : public TweenModule<MarkModule> {
public:
    int mark = 0;
    int runtimeState = 0;

    bool RelativeValues() const override { return false; }
    void OnUpdate(float) override {}
    void CopyValuesTo(MarkModule& to) const override { to.mark = mark; }

protected:
    void Activate() override {}
};

TEST(ModulePoolTest, ReleasedModulesAreResetFromAPristineInstanceAndReusedLastInFirstOut) {
    auto& pool = MarkModule::Pool();
    const int all = pool.CountAll();
    MarkModule* first;
    {
        PooledModule<MarkModule> a = MarkModule::GetInstance();
        PooledModule<MarkModule> b = MarkModule::GetInstance();
        a->mark = 7;
        first = a.get();
        EXPECT_EQ(pool.CountActive(), 2);
        EXPECT_GE(pool.CountAll(), all);
        ModulePtr copy = a->CopyPooled();
        EXPECT_EQ(static_cast<MarkModule&>(*copy).mark, 7);
        // The order of these resets matters: a goes back last, so its instance is on top of the
        // pool and must be the next one handed out.
        copy.reset();
        b.reset();
        a.reset();
    }
    PooledModule<MarkModule> again = MarkModule::GetInstance();
    EXPECT_EQ(again.get(), first) << "the most recently returned instance comes back first";
    EXPECT_EQ(again->mark, 0) << "reset from the pristine instance";
    EXPECT_EQ(pool.CountActive(), 1);
}

TEST(ModulePoolTest, ReleasingTwiceIsRejected) {
    PooledModule<MarkModule> module = MarkModule::GetInstance();
    // The reference is taken first because reset empties the handle. The pool still keeps the
    // instance, so the second release reaches a living object and is refused.
    MarkModule& raw = *module;
    module.reset();
    EXPECT_THROW(raw.Dispose(), engine::InvalidOperationException);
}

TEST(ModulePoolTest, AShallowCopyIsNotTakenFromThePoolButReturnsToIt) {
    auto& pool = MarkModule::Pool();
    PooledModule<MarkModule> original = MarkModule::GetInstance();
    original->mark = 3;
    original->runtimeState = 9;
    const int inactive = pool.CountInactive();
    ModulePtr copy = original->Copy();
    EXPECT_EQ(pool.CountInactive(), inactive);
    // CopyValuesTo would have left this at 0.
    EXPECT_EQ(static_cast<MarkModule&>(*copy).runtimeState, 9) << "field by field";
    copy.reset();
    EXPECT_EQ(pool.CountInactive(), inactive + 1);
}

TEST(ModulePoolTest, AtMostTenThousandReleasedModulesAreKept) {
    auto& pool = MarkModule::Pool();
    std::vector<PooledModule<MarkModule>> modules;
    // The modules must be held together, or the same instance would be reused. Of the 10005
    // released, the 5 beyond the limit are dropped and also leave the total count.
    for (int i = 0; i < ModulePool<MarkModule>::MAX_KEPT + 5; ++i)
        modules.push_back(MarkModule::GetInstance());
    modules.clear();
    EXPECT_EQ(pool.CountInactive(), 10000);
    EXPECT_EQ(pool.CountAll(), 10000);
    EXPECT_EQ(pool.CountActive(), 0);
}

TEST(ValueModuleTest, ReadsItsStartWhenActivatedAndWritesTheLerpedValue) {
    float value = 10;
    // The plus sign turns the lambda into a plain function pointer.
    PooledModule<ValueModule<float>> module = ValueModule<float>::Get(
        [&] { return value; }, [&](float v) { value = v; },
        +[](float from, float to, float t) { return from + (to - from) * t; }, 20.f);
    EXPECT_FALSE(module->RelativeValues());
    ValueModule<float>* raw = module.get();
    // Changed after Get but before the module is attached, so the start is 12 and not 10. Then 12
    // + 8 * 0.5 = 16 and 12 + 8 * 1.5 = 24; a start read again at the second update would give 22.
    value = 12;
    TweenHandle tween = Tween::Create(1);
    tween.AddModule(std::move(module));
    EXPECT_EQ(raw->GetTween(), tween.GetValue());
    raw->OnUpdate(0.5f);
    EXPECT_EQ(value, 16);
    raw->OnUpdate(1.5f);
    EXPECT_EQ(value, 24) << "unclamped";
}

} // namespace
} // namespace korvane::Tweening
