// Load-time checks of the stations: a station with nothing to fill or no device to fire, and a
// hole reaction missing what the fill needs, stop the load naming the object and field instead
// of a station that never opens during play.
#include "engine/assets/ComponentChecks.h"
#include "game/stations/Accumulator.h"
#include "game/stations/Iinteractable.h"
#include "game/stations/InteractionsReactManager.h"
#include "korvane/Pooling/UniversalPoolObject.h"

#include <cmath>
#include <optional>

namespace game {

namespace {

// Returns the first problem found. The order matters: the slot parent must be known to exist
// before its children are counted.
std::optional<engine::FieldProblem> ProblemOfStation(const Accumulator& station) {
    if (!station._batteriesTransform)
        return engine::FieldProblem{"_batteriesTransform",
                                    "the station needs the parent of its battery slots"};
    if (station._batteriesTransform->childCount() == 0)
        return engine::FieldProblem{"_batteriesTransform",
                                    "the station has no slots: its slot parent has no children"};
    // The device is found through its interface, so a component passes by implementing
    // Iinteractable, whatever its own type. The null test comes first because the lookup goes
    // through the reference.
    if (!station.InteractionObject || !station.InteractionObject->GetComponent<Iinteractable>())
        return engine::FieldProblem{"InteractionObject",
                                    "the station needs a device (a Glove or a Rocket) to fire"};
    return std::nullopt;
}

std::optional<engine::FieldProblem> ProblemOfReaction(const InteractionsReactManager& react) {
    // The negated comparison also rejects NaN, for which > 0 is false; infinity passes it and is
    // caught by isfinite. The fill cycle waits _tweenDuration / 4.5, so 0.9 gives 0.2 s, while an
    // infinite duration would never end the wait.
    if (!(react._tweenDuration > 0) || !std::isfinite(react._tweenDuration))
        return engine::FieldProblem{"_tweenDuration",
                                    "a battery's flight must take more than 0 seconds"};
    if (!react._batteryCountManager)
        return engine::FieldProblem{"_batteryCountManager",
                                    "the stations are paid from the battery count"};
    if (!react._forwardMovement)
        return engine::FieldProblem{"_forwardMovement",
                                    "a station stops the forward movement while it fills"};
    if (!react._hole) return engine::FieldProblem{"_hole", "a station pins the hole to its lane"};
    if (!react.Battery)
        return engine::FieldProblem{"Battery", "the flying battery template is missing"};
    if (!react._batterySpawnTransform)
        return engine::FieldProblem{"_batterySpawnTransform",
                                    "the flying batteries need a spawn point"};
    // The income text is optional, so an unset pool is no problem; only a pool that is set but
    // unusable is reported. Testing _pool first also keeps the name() call in the message from
    // going through a null reference.
    if (react._incomeText._pool && react._incomeText.IsInvalid())
        return engine::FieldProblem{"_incomeText", "the pool '" + react._incomeText._pool->name() +
                                                       "' does not hold IncomeText elements"};
    return std::nullopt;
}

// Initialising these constants is what registers the checks, during static initialisation and
// without an explicit call. Their values are never read, hence maybe_unused.
[[maybe_unused]] const bool stationChecked =
    engine::AddComponentCheck<Accumulator>(&ProblemOfStation);
[[maybe_unused]] const bool reactionChecked =
    engine::AddComponentCheck<InteractionsReactManager>(&ProblemOfReaction);

} // namespace

} // namespace game
