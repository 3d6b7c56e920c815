// Load-time checks of animator controllers and clips: a transition to a state that does not
// exist, a condition on an undeclared parameter or a property no clip can animate would otherwise
// only show as an animation that never plays. Each is an AssetException naming the file, the
// controller or clip and the field, so the game and validate stop with it.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace engine {

namespace {

// A sub-asset's path is "file#id"; the fault is in the file.
std::string FileOf(const DataAsset& asset) {
    const std::string& path = asset.assetPath();
    return path.substr(0, path.find('#'));
}

void Report(const DataAsset& asset, const std::optional<FieldProblem>& problem) {
    if (problem)
        throw AssetException(FileOf(asset), asset.name(), problem->field, problem->message);
}

void CheckAnimation(const AssetStore& store, std::span<const std::string>) {
    for (const AnimationClip* clip : store.FindAll<AnimationClip>())
        Report(*clip, clip->FindProblem());
    for (const AnimatorController* controller : store.FindAll<AnimatorController>())
        Report(*controller, controller->FindProblem());
}

[[maybe_unused]] const bool registered = [] {
    ContentChecks::Add(CheckAnimation);
    return true;
}();

} // namespace

} // namespace engine
