/*
 * Checks the easing presets and the aggregator that selects between them and a curve. A preset is
 * known by its index from 0 to 30, and the same index reaches its function, its name and an
 * aggregator's stored choice, so the order of the table is part of the contract. The tests pin
 * that order first, then the values of the curves, and then how an aggregator is built from an
 * index, a function or a curve and turned back into a function.
 */
#include "korvane/Tweening/EaseAggregator.h"
#include "korvane/Tweening/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using korvane::Tweening::EaseAggregator;
using korvane::Tweening::EaseType;
using korvane::Tweening::Easing;

TEST(EasingTest, TheTableHoldsThirtyOnePresetsInTheirFixedOrderWithTheirNames) {
    Easing::FillAllEasingFunctions();
    ASSERT_EQ(Easing::easingFuncs().size(), 31u);
    ASSERT_EQ(Easing::easingFuncsNames().size(), 31u);
    const char* expected[] = {
        "Easing.Linear",  "Quadratic.In",    "Quadratic.Out",     "Quadratic.InOut",
        "Cubic.In",       "Cubic.Out",       "Cubic.InOut",       "Quartic.In",
        "Quartic.Out",    "Quartic.InOut",   "Quintic.In",        "Quintic.Out",
        "Quintic.InOut",  "Sinusoidal.In",   "Sinusoidal.Out",    "Sinusoidal.InOut",
        "Exponential.In", "Exponential.Out", "Exponential.InOut", "Circular.In",
        "Circular.Out",   "Circular.InOut",  "Elastic.In",        "Elastic.Out",
        "Elastic.InOut",  "Back.In",         "Back.Out",          "Back.InOut",
        "Bounce.In",      "Bounce.Out",      "Bounce.InOut"};
    // Compared position by position, because a changed order would silently give a stored index a
    // different curve.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(Easing::easingFuncsNames()[i], expected[i]) << i;
    EXPECT_TRUE(Easing::easingFuncs()[3] ==
                korvane::Tweening::TweenDelegates::Ease(&Easing::Quadratic::InOut));
    // Filling again gives the same table.
    Easing::FillAllEasingFunctions();
    EXPECT_EQ(Easing::IndexOf(&Easing::Bounce::InOut), 30);
}

TEST(EasingTest, PresetsGiveTheirTabledValuesInSinglePrecision) {
    // One sample of a preset. A tolerance of 0 demands the exact float, which is used where the
    // result is exact in binary; the rows with sines, roots and most powers allow a small error.
    struct Case {
        int index;
        float input;
        float expected;
        float tolerance;
    };
    // The in-out rows take a sample from both halves: for index 3, 2 * 0.25² = 0.125 and 1 - 2 *
    // 0.25² = 0.875. Exponential.In must give exactly 0 at 0, where the bare power 2^-10 would
    // leave about 0.00098, so that end point is a special case. Elastic.InOut has no such case and
    // gives about -0.00049 at 0.
    const Case cases[] = {
        {0, 0.3f, 0.3f, 0},
        {1, 0.5f, 0.25f, 0},
        {2, 0.5f, 0.75f, 0},
        {3, 0.25f, 0.125f, 0},
        {3, 0.75f, 0.875f, 0},
        {4, 0.5f, 0.125f, 0},
        {5, 0.5f, 0.875f, 0},
        {6, 0.25f, 0.0625f, 0},
        {6, 0.75f, 0.9375f, 0},
        {7, 0.5f, 0.0625f, 0},
        {8, 0.5f, 0.9375f, 0},
        {9, 0.75f, 0.96875f, 0},
        {10, 0.5f, 0.03125f, 0},
        {11, 0.5f, 0.96875f, 0},
        {12, 0.25f, 0.015625f, 0},
        {13, 1.f, 1.f, 1e-6f},
        {14, 0.5f, 0.70710677f, 1e-6f},
        {15, 0.5f, 0.5f, 1e-6f},
        {16, 0.f, 0.f, 0},
        {16, 0.5f, 0.03125f, 1e-7f},
        {17, 1.f, 1.f, 0},
        {18, 0.f, 0.f, 0},
        {18, 1.f, 1.f, 0},
        {18, 0.25f, 0.015625f, 1e-7f},
        {19, 0.5f, 0.13397461f, 1e-6f},
        {20, 0.5f, 0.8660254f, 1e-6f},
        {21, 0.5f, 0.5f, 1e-6f},
        {22, 0.f, 0.f, 0},
        {22, 1.f, 1.f, 0},
        {23, 0.f, 0.f, 0},
        {23, 1.f, 1.f, 0},
        {24, 0.f, -0.00048828f, 1e-6f},
        {25, 0.5f, -0.0876975f, 1e-6f},
        {26, 0.5f, 1.0876975f, 1e-6f},
        {27, 0.5f, 0.5f, 1e-6f},
        {28, 0.f, 0.f, 1e-6f},
        {29, 1.f, 1.f, 1e-6f},
        {29, 0.5f, 0.765625f, 1e-6f},
        {30, 0.5f, 0.5f, 1e-6f},
    };
    for (const Case& c : cases) {
        const float value = Easing::Preset(c.index)(c.input);
        EXPECT_NEAR(value, c.expected, c.tolerance)
            << Easing::easingFuncsNames()[c.index] << "(" << c.input << ")";
        // Exact equality is right here: both paths must run the same function on the same input,
        // so not even rounding may differ.
        EXPECT_EQ(Easing::easingFuncs()[c.index](c.input), value)
            << "the table calls the same function";
    }
    EXPECT_NE(Easing::Elastic::InOut(0), 0.f) << "no special end points";
}

TEST(EasingTest, TheBackAndBounceConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(Easing::Back::s, 1.70158f);
    // Equals 1.70158 * 1.525, the stronger overshoot for the in-out form.
    EXPECT_EQ(Easing::Back::s2, 2.5949095f);
    // Each branch of the bounce curve, just past its threshold.
    EXPECT_FLOAT_EQ(Easing::Bounce::Out(0.36363637f),
                    7.5625f * std::pow(0.36363637f - 0.54545456f, 2.f) + 0.75f);
    // 0.8 lies between 2 / 2.75 = 0.727 and 2.5 / 2.75 = 0.909, so the third arc applies, whose
    // centre is 2.25 / 2.75 = 0.818.
    EXPECT_FLOAT_EQ(Easing::Bounce::Out(0.8f),
                    7.5625f * std::pow(0.8f - 0.8181818f, 2.f) + 0.9375f);
    // 0.95 is above 0.909 and falls in the last arc, centred at 2.625 / 2.75 = 0.9545.
    EXPECT_FLOAT_EQ(Easing::Bounce::Out(0.95f),
                    7.5625f * std::pow(0.95f - 0.95454544f, 2.f) + 0.984375f);
}

TEST(EasingTest, QuadraticBezierPassesThroughItsControlValue) {
    // With end values 0 and 1 the curve is 2 * c * t * (1 - t) + t². For t = 0.5 and c = 1 that is
    // 0.5 + 0.25 = 0.75. At t = 0 and t = 1 the control value drops out, so the ends stay fixed
    // even for c = 3.
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(0.5f, 1.f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(0.f, 3.f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(1.f, 3.f), 1.f);
}

TEST(EaseAggregatorTest, TheThreeConstructionsAndTheirFunctions) {
    EaseAggregator preset(3);
    EXPECT_EQ(preset._easeType, EaseType::Presets);
    EXPECT_EQ(preset._funcPresetIndex, 3);
    EXPECT_FLOAT_EQ(preset.func()(0.25f), 0.125f);
    EXPECT_EQ(preset._curve.Evaluate(0.5f), 0.5f) << "a linear curve comes along";

    EaseAggregator fromFunction(&Easing::Cubic::In);
    // The function is looked up in the table and only its index is stored; an Ease value taken
    // from the table is found in the same way.
    EXPECT_EQ(fromFunction._funcPresetIndex, 4);
    EXPECT_EQ(EaseAggregator(Easing::easingFuncs()[27])._funcPresetIndex, 27);

    // The lambda is not in the table, so it is lost and index 0 takes its place: the result for
    // 0.8 is 0.8, not 0.4.
    EaseAggregator foreign(
        korvane::Tweening::TweenDelegates::Ease([](float k) { return k * 0.5f; }));
    EXPECT_EQ(foreign._funcPresetIndex, 0) << "a function that is not a preset eases linearly";
    EXPECT_FLOAT_EQ(foreign.func()(0.8f), 0.8f);

    // A falling curve makes the source visible: at 0.25 it gives 0.75, while the linear preset at
    // the stored index 0 would give 0.25. The curve is assigned without naming the aggregator's
    // type, so that constructor must stay implicit.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    EaseAggregator fromCurve = curve;
    EXPECT_EQ(fromCurve._easeType, EaseType::Curve);
    EXPECT_EQ(fromCurve._funcPresetIndex, 0);
    EXPECT_FLOAT_EQ(fromCurve.func()(0.25f), 0.75f);

    EXPECT_EQ(EaseAggregator::Linear()._easeType, EaseType::Presets);
    EXPECT_EQ(EaseAggregator::Linear()._funcPresetIndex, 0);
}

TEST(EaseAggregatorTest, APresetIndexOutsideTheTableFailsWhenTheFunctionIsFetched) {
    // The two values just outside 0 to 30. Construction accepts them, so a bad index shows up no
    // earlier than the call to func.
    for (int index : {-1, 31}) {
        EaseAggregator broken(index);
        EXPECT_THROW(broken.func(), engine::ArgumentOutOfRangeException) << index;
    }
}

} // namespace
