/*
 * Plays keyframed curves onto transforms by first grouping the flat curve list into tracks, one
 * per target and vector. tracks() builds that grouping on first use and keeps it until Reflect
 * reads new curves or MarkChanged drops it; length, BindTargets and Sample all work from it.
 * BindTargets fills one slot per distinct path and Sample finds its targets by slot number, so a
 * target list fits only the grouping it was bound with. FindProblem works on the raw curves
 * instead.
 */
#include "engine/render/AnimationClip.h"

#include "engine/core/Log.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::AnimationClip, engine::DataAsset, "AnimationClip",
                     "engine.AnimationClip", "engine");

namespace engine {

namespace {

struct NamedVector {
    std::string_view name;
    AnimatedVector vector;
};
constexpr NamedVector kVectors[] = {{"localPosition", AnimatedVector::LocalPosition},
                                    {"localEulerAngles", AnimatedVector::LocalEulerAngles},
                                    {"localScale", AnimatedVector::LocalScale}};

Vector3 Read(const Transform& target, AnimatedVector vector) {
    switch (vector) {
    case AnimatedVector::LocalPosition:
        return target.localPosition();
    case AnimatedVector::LocalEulerAngles:
        return target.localEulerAngles();
    case AnimatedVector::LocalScale:
        return target.localScale();
    }
    // Reached only by a value outside the enumerators.
    return {};
}

void Write(Transform& target, AnimatedVector vector, Vector3 value) {
    switch (vector) {
    case AnimatedVector::LocalPosition:
        target.SetLocalPosition(value);
        return;
    case AnimatedVector::LocalEulerAngles:
        target.SetLocalEulerAngles(value);
        return;
    case AnimatedVector::LocalScale:
        target.SetLocalScale(value);
        return;
    }
}

} // namespace

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view property) {
    const auto dot = property.rfind('.');
    // Exactly one character must follow the last dot: "localScale.z" has its dot at 10 and a size
    // of 12, while "localScale." and "localScale.xy" are refused.
    if (dot == std::string_view::npos || dot + 2 != property.size()) return std::nullopt;
    const char axis = property.back();
    if (axis < 'x' || axis > 'z') return std::nullopt;
    for (const auto& [name, vector] : kVectors)
        if (property.substr(0, dot) == name) return AnimatedProperty{vector, axis - 'x'};
    return std::nullopt;
}

void AnimationClipCurve::Reflect(Reflector& r) {
    r.Field("path", path);
    r.Field("property", property);
    r.Field("keys", curve.keys);
    // Reading fills the key list in place, so the loaded keys are passed back through SetKeys for
    // the curve to take them in itself.
    if (r.Reading()) curve.SetKeys(std::move(curve.keys));
}

const AnimationClip::Tracks& AnimationClip::tracks() const {
    if (_tracks) return *_tracks;
    Tracks made;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationClipCurve& curve = curves[i];
        const auto property = ParseAnimatedProperty(curve.property);
        if (!property || curve.curve.keys.empty()) continue; // FindProblem reports these
        // Only the last key is looked at, which relies on keys being in time order. The length
        // starts at 0 and never drops below it.
        made.length = std::max(made.length, curve.curve.keys.back().time);
        const auto path = std::find(made.paths.begin(), made.paths.end(), curve.path);
        // For a new path this is the current path count, which is the index the path gets when it
        // is appended next.
        const int target = int(path - made.paths.begin());
        if (path == made.paths.end()) made.paths.push_back(curve.path);
        auto track = std::find_if(made.tracks.begin(), made.tracks.end(), [&](const Track& t) {
            return t.target == target && t.vector == property->vector;
        });
        if (track == made.tracks.end())
            track = made.tracks.insert(made.tracks.end(), Track{target, property->vector});
        // Curve 0 on "localPosition.y" and curve 1 on "localPosition.x" of one path share a track
        // with axes {1, 0, -1}. If two curves name the same axis, the later one wins.
        track->axes[std::size_t(property->axis)] = int(i);
    }
    return _tracks.emplace(std::move(made));
}

float AnimationClip::length() const { return tracks().length; }

void AnimationClip::BindTargets(Transform& root, std::vector<Ref<Transform>>& targets) const {
    targets.clear();
    for (const std::string& path : tracks().paths) {
        Transform* target = path.empty() ? &root : root.Find(path);
        if (!target)
            Log::Warning("Animation clip '" + name() + "': no transform '" + path + "' below '" +
                             root.name() + "'; its curves do nothing.",
                         &root);
        // A missing transform still takes a slot, so the paths after it keep the indices their
        // tracks refer to.
        targets.emplace_back(target);
    }
}

void AnimationClip::Sample(std::span<const Ref<Transform>> targets, float time) const {
    for (const Track& track : tracks().tracks) {
        // A list shorter than the paths, such as one never bound, leaves the remaining tracks
        // unplayed.
        if (std::size_t(track.target) >= targets.size()) continue;
        const Ref<Transform>& target = targets[std::size_t(track.target)];
        if (!target) continue;
        // The vector is written whole, so it starts from the current value: with axes {1, 0, -1},
        // z goes back as it was read.
        Vector3 value = Read(*target, track.vector);
        for (int axis = 0; axis < 3; ++axis)
            if (const int curve = track.axes[std::size_t(axis)]; curve >= 0)
                value[axis] = curves[std::size_t(curve)].curve.Evaluate(time);
        Write(*target, track.vector, value);
    }
}

std::optional<FieldProblem> AnimationClip::FindProblem() const {
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::string at = "curves[" + std::to_string(i) + "]";
        const AnimationClipCurve& curve = curves[i];
        const auto property = ParseAnimatedProperty(curve.property);
        if (!property)
            return FieldProblem{at + ".property",
                                "\"" + curve.property +
                                    "\" cannot be animated; a curve animates one axis (x, y, z) "
                                    "of localPosition, localEulerAngles or localScale"};
        if (curve.curve.keys.empty())
            return FieldProblem{at + ".keys", "a curve needs at least one key"};
        // Comparing the text is enough, because ParseAnimatedProperty accepts a single spelling
        // for each axis. The later curve of a pair is the one reported.
        for (std::size_t j = 0; j < i; ++j)
            if (curves[j].path == curve.path && curves[j].property == curve.property)
                return FieldProblem{at + ".property", "curves[" + std::to_string(j) +
                                                          "] animates \"" + curve.property +
                                                          "\" of \"" + curve.path + "\" already"};
    }
    return std::nullopt;
}

void AnimationClip::Reflect(Reflector& r) {
    r.Field("curves", curves);
    // The grouping holds indices into the previous curves, which may not exist in the new list.
    if (r.Reading()) _tracks.reset();
}

} // namespace engine
