// Load-time checks of the count's components: a collector, size changer, counter or pop-up
// without a part it needs would throw at the first contact, count change or result, in the
// middle of a run; found when the scene loads, they stop the game naming object and field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/NumberFormat.h"
#include "game/batteries/BatteriesCounter.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/batteries/HoleSizeChanger.h"
#include "game/batteries/ResultPopUp.h"
#include "game/batteries/SizeChangeVisual.h"
#include "game/feedback/HoleFeedback.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// A tween of no time never completes, so the change it carries would never arrive.
std::string DurationProblem(const std::string& what, float seconds) {
    // Shared by the size tween and the collector's quiet window, so both report a bad time in the
    // same words.
    return what + " must last a positive number of seconds, not " +
           engine::FormatGeneral(seconds, 7);
}

// Returns the first missing part, or nullopt when the pop-up is complete. It serves twice: as the
// check of ResultPopUp components and, through CollectorProblem, as the check of the template a
// collector refers to. Show dereferences the variant and text of the chosen sign without a test,
// so all four must be set even if a level only ever shows one sign.
std::optional<engine::FieldProblem> PopUpProblem(const ResultPopUp& popUp) {
    if (!popUp.TextPositive)
        return engine::FieldProblem{"TextPositive", "a pop-up needs its positive text"};
    if (!popUp.TextNegative)
        return engine::FieldProblem{"TextNegative", "a pop-up needs its negative text"};
    if (!popUp.PositiveTransform)
        return engine::FieldProblem{"PositiveTransform", "a pop-up needs its positive variant"};
    if (!popUp.NegativeTransform)
        return engine::FieldProblem{"NegativeTransform", "a pop-up needs its negative variant"};
    return std::nullopt;
}

// Covers what HoleSizeChanger uses without testing. For the properties only the binding is
// checked, not the value: a maximum below the minimum passes here and is dealt with by
// UpdateSizeShort.
std::optional<engine::FieldProblem> SizeChangerProblem(const HoleSizeChanger& changer) {
    if (!changer._hole)
        return engine::FieldProblem{"_hole", "a size changer needs the transform it scales"};
    if (!changer.MinSize.HasReference())
        return engine::FieldProblem{"MinSize", "a size changer needs the minimum size property"};
    if (!changer.MaxSize.HasReference())
        return engine::FieldProblem{"MaxSize", "a size changer needs the maximum size property"};
    if (!changer._startBatteryCount.HasReference())
        return engine::FieldProblem{"_startBatteryCount",
                                    "a size changer needs the property of the run's start count"};
    // Written as !(x > 0) rather than x <= 0 so that NaN is caught too, since comparisons with NaN
    // are false. Infinity passes that test, hence isfinite.
    if (!(changer._tweenChangeSizeTime > 0) || !std::isfinite(changer._tweenChangeSizeTime))
        return engine::FieldProblem{
            "_tweenChangeSizeTime",
            DurationProblem("an animated size change", changer._tweenChangeSizeTime)};
    return std::nullopt;
}

// The order of the tests matters: the pop-up reference is tested before the template behind it is
// looked into. As in the other checks, only the first problem is reported, so mending one field
// can bring up the next.
std::optional<engine::FieldProblem> CollectorProblem(const SizeChangeVisual& collector) {
    if (!(collector._delay > 0) || !std::isfinite(collector._delay))
        return engine::FieldProblem{"_delay",
                                    DurationProblem("the quiet window", collector._delay)};
    if (!collector._resultPopUp)
        return engine::FieldProblem{"_resultPopUp",
                                    "a collector needs the pop-up template it shows"};
    // A fault inside the template is reported against the collector's own field, with the
    // template's name and the missing part in the text, for example "the pop-up template 'X' has
    // no TextNegative".
    if (std::optional<engine::FieldProblem> inTemplate = PopUpProblem(*collector._resultPopUp))
        return engine::FieldProblem{"_resultPopUp", "the pop-up template '" +
                                                        collector._resultPopUp->name() +
                                                        "' has no " + inTemplate->field};
    if (!collector._spawnPopUpTransform)
        return engine::FieldProblem{"_spawnPopUpTransform",
                                    "a collector needs the transform its pop-ups appear at"};
    if (!collector._holeFeedback)
        return engine::FieldProblem{"_holeFeedback",
                                    "a collector needs the hole feedback it flashes"};
    if (!collector._minSize.HasReference())
        return engine::FieldProblem{"_minSize", "a collector needs the minimum size property"};
    if (!collector._maxSize.HasReference())
        return engine::FieldProblem{"_maxSize", "a collector needs the maximum size property"};
    // The collector reads its parent's local scale as the hole's size when it meets a trap;
    // without a parent, traps would take nothing.
    if (!collector.transform().parent())
        return engine::FieldProblem{"transform", "a collector must be a child of the scaled hole"};
    // This and the next test look for the two components that OnEnable fetches. They are not
    // reflected fields, so the names reported are those of the members left empty.
    if (!collector.GetComponentInParent<BatteryCountManager>(true))
        return engine::FieldProblem{"_batteryCountManager",
                                    "no BatteryCountManager on the collector's object or a parent"};
    if (!collector.GetComponentInParent<HoleSizeChanger>(true))
        return engine::FieldProblem{"_holeSizeChanger",
                                    "no HoleSizeChanger on the collector's object or a parent"};
    return std::nullopt;
}

// ShowCounter and SetCounterVisible both dereference the text without a test.
std::optional<engine::FieldProblem> CounterProblem(const BatteriesCounter& counter) {
    if (!counter._textMeshPro)
        return engine::FieldProblem{"_textMeshPro", "a battery counter needs the text it writes"};
    return std::nullopt;
}

// Initialising this constant is what registers the checks; its value is not read. Each further
// call is made only if the one before returned true. A new check for this group goes into the same
// chain.
[[maybe_unused]] const bool checked =
    engine::AddComponentCheck<ResultPopUp>(&PopUpProblem) &&
    engine::AddComponentCheck<HoleSizeChanger>(&SizeChangerProblem) &&
    engine::AddComponentCheck<SizeChangeVisual>(&CollectorProblem) &&
    engine::AddComponentCheck<BatteriesCounter>(&CounterProblem);

} // namespace

} // namespace game
