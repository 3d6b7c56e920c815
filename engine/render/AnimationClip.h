#pragma once
// Keyframed curves that move transforms over time: each curve animates one axis of a transform's
// local position, rotation (Euler degrees) or scale, for the transform found by a path below the
// animated object ("" is the object itself). An animator state plays a clip; interface objects
// animate the same way (a RectTransform folds its Transform's local position into
// anchoredPosition). Shared by every animator whose controller uses it.
//   { "type": "AnimationClip", "curves": [{ "path": "Body", "property": "localPosition.y",
//     "keys": [{ "time": 0, "value": 0 }, { "time": 0.5, "value": 1 }] }] }
#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldProblem.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

// The vectors of a transform a clip can animate, one axis per curve.
enum class AnimatedVector { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimatedProperty {
    AnimatedVector vector = AnimatedVector::LocalPosition;
    int axis = 0; // x 0, y 1, z 2
};

// "localPosition.x" ... "localEulerAngles.z" ... "localScale.z"; nullopt for anything else.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view property);

struct AnimationClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve; // written as "keys", like a curve field's keys
    void Reflect(Reflector& r);
};

class AnimationClip final : public DataAsset {
public:
    std::vector<AnimationClipCurve> curves;

    // Seconds from 0 to the last key of any curve.
    float length() const;

    // The transforms the clip moves, one per distinct path, below `root`, in the order Sample
    // takes them. A path that names no transform is warned about (once per call) and left empty.
    void BindTargets(Transform& root, std::vector<Ref<Transform>>& targets) const;
    // Writes the curves' values at `time` (seconds, not wrapped) into the bound targets; an axis
    // no curve animates keeps its value. Targets gone since binding are skipped.
    void Sample(std::span<const Ref<Transform>> targets, float time) const;

    // The first curve that cannot be played (an unknown property, a curve without keys, two
    // curves for one axis of one transform); nullopt when every curve is sound.
    std::optional<FieldProblem> FindProblem() const;

    // The grouping of curves into targets is made on first use: code that edits `curves` after
    // the clip played calls this.
    void MarkChanged() { _tracks.reset(); }

    void Reflect(Reflector& r) override;

private:
    // The curves (indices into `curves`) of one vector of one target, written together so the
    // transform changes once per frame.
    struct Track {
        int target = 0;
        AnimatedVector vector = AnimatedVector::LocalPosition;
        std::array<int, 3> axes{-1, -1, -1};
    };
    struct Tracks {
        std::vector<std::string> paths; // one per target
        std::vector<Track> tracks;
        float length = 0;
    };
    const Tracks& tracks() const;

    mutable std::optional<Tracks> _tracks;
};

} // namespace engine
