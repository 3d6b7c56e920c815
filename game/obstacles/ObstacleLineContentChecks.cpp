// Load-time check of obstacle lines in scene files: a line without a path or with a spacing below
// the editor's minimum cannot be laid out, so the boot stops naming the object, the component and
// the field, as `update-obstacles` does for the same line.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/ObstacleLineBase.h"

namespace game {

namespace {

void CheckObject(const std::string& file, engine::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* line = dynamic_cast<const ObstacleLineBase*>(&object.GetComponentAt(i));
        if (!line) continue;
        if (auto problem = line->FindProblem())
            throw engine::AssetException(
                file, engine::HierarchyPath(object),
                engine::TypeRegistry::NameFor(*line) + "." + problem->field, problem->message);
    }
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace game
