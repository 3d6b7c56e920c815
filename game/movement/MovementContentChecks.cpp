// Load-time check of forward movement in scene files: without its rigid body or its track the
// carrier would fail at its first frame, so the boot stops naming the object and the field.
#include "engine/assets/ComponentChecks.h"
#include "game/movement/ForwardMovement.h"

#include <optional>

namespace game {

namespace {

using Problem = engine::FieldProblem;

std::optional<Problem> ProblemOf(const ForwardMovement& movement) {
    if (!movement._rigidbody)
        return Problem{"_rigidbody", "forward movement needs the rigid body of the carrier it "
                                     "moves"};
    using Kind = korvane::MVVM::ComponentReference<PathCatmullRomConverter>::RefrenceType;
    const Kind kind = movement._path.GetRefrenceType();
    if (kind == Kind::LinkReference)
        return Problem{"_path", "a link reference to the track is obsolete and finds nothing; "
                                "refer to the PathCatmullRomConverter directly"};
    // A property reference is filled while the game runs; only a direct one can be checked here.
    if (kind == Kind::DirectReference && !movement._path.Reference())
        return Problem{"_path", "forward movement needs the track (a PathCatmullRomConverter) it "
                                "follows"};
    return std::nullopt;
}

[[maybe_unused]] const bool registered = engine::AddComponentCheck<ForwardMovement>(&ProblemOf);

} // namespace

} // namespace game
