/*
 * Lays obstacle lines out again along their paths and counts what changed. Run gets the lines from
 * FindObstacleLines and passes them one by one to UpdateObstacleLine, which lends the line a
 * temporary copy of its path, lets it update, and compares the obstacles before and after. The
 * loan has to end before RunSceneEdit saves, or the scene would refer to an object that is not
 * part of it. A line that is refused throws, so changes already made to earlier lines are not
 * written either.
 */
#include "UpdateObstaclesCommand.h"

#include "SceneEdit.h"
#include "SceneObjectLookup.h"
#include "engine/core/Exception.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/obstacles/ObstacleLineBase.h"
#include "korvane/Core/Path.h"
#include "korvane/Core/Point.h"

#include <unordered_map>
#include <vector>

namespace tool {

namespace {

std::vector<game::ObstacleLineBase*> LinesOf(const engine::GameObject& object) {
    return object.GetComponents<game::ObstacleLineBase>();
}

} // namespace

// The result is never empty: both branches throw instead, so a run that has nothing to do is
// reported as a fault. One object may contribute several lines.
std::vector<game::ObstacleLineBase*> FindObstacleLines(const engine::SceneFileEditor& scene,
                                                       const std::string& wanted) {
    const std::string& file = scene.ShownName();
    if (!wanted.empty()) {
        engine::GameObject& object = FindOneObject(scene, wanted);
        std::vector<game::ObstacleLineBase*> lines = LinesOf(object);
        if (lines.empty())
            throw engine::KeyNotFoundException(file + ": " + Quoted(object) +
                                               " has no obstacle line (BatteryLine or "
                                               "NegativeObjectsLine).");
        return lines;
    }
    std::vector<game::ObstacleLineBase*> lines;
    for (engine::GameObject* object : scene.Objects())
        for (game::ObstacleLineBase* line : LinesOf(*object)) lines.push_back(line);
    if (lines.empty())
        throw engine::KeyNotFoundException(file + ": no object of the scene has an obstacle line "
                                                  "(BatteryLine or NegativeObjectsLine).");
    return lines;
}

std::string UpdateObstacleLine(game::ObstacleLineBase& line, engine::SceneFileEditor& scene) {
    const std::string& file = scene.ShownName();
    const std::string name = engine::TypeRegistry::NameFor(line);
    // The same fault, in the same words, as when the game loads the scene.
    if (auto problem = line.FindProblem())
        throw engine::AssetException(file, engine::HierarchyPath(line.gameObject()),
                                     name + "." + problem->field, problem->message);
    // The scene was built without callbacks, so a path's cached lengths are what the file says
    // (nothing, often). The line measures a copy that computed them, placed where the path is,
    // so the path itself is not changed and written back.
    const korvane::Core::Path& path = *line.TargetPath();
    engine::GameObject& measured = engine::GameObject::Create("Measured path");
    // The destructor puts the authored path back and removes the temporary object on every way
    // out, including an exception from UpdateObstacle. It keeps its own copy of the reference
    // because line._path is overwritten below.
    struct Cleanup {
        game::ObstacleLineBase& line;
        engine::Ref<korvane::Core::Path> authored;
        engine::GameObject& object;
        ~Cleanup() {
            line._path = authored;
            engine::DestroyImmediate(object);
        }
    } cleanup{line, line._path, measured};
    const engine::Transform& placed = path.transform();
    measured.transform().SetPositionAndRotation(placed.position(), placed.rotation());
    // The temporary object has no parent, so its local scale has to carry the scale the path's
    // parents add. With a parent scaled by 2 and the path by 1, it gets 2.
    measured.transform().SetLocalScale(placed.lossyScale());
    auto& copy = measured.AddComponent<korvane::Core::Path>();
    copy.SetResolution(path.Resolution());
    copy.SetLooped(path.Looped());
    for (const korvane::Core::Point& point : path.Points()) copy.AddPoint(point);
    line._path = engine::Ref<korvane::Core::Path>(&copy);

    // Positions are stored by value, since the update moves the same components. Obstacles that
    // are removed stay behind only as keys, which are compared by address and not read through.
    std::unordered_map<const engine::Component*, engine::Vector3> before;
    for (engine::Component* obstacle : line.FindObstacles())
        before[obstacle] = obstacle->transform().position();
    const std::size_t had = before.size();
    // Copies go through the scene editor rather than being created directly, so that they are
    // recorded for the file.
    line.UpdateObstacle([&scene](const engine::GameObject& original,
                                 engine::Transform& parent) -> engine::GameObject& {
        return scene.AddCopy(original, parent);
    });
    const std::vector<engine::Component*> now = line.FindObstacles();
    std::size_t moved = 0;
    // Only obstacles that existed before can count as moved; new ones are not in the map. The
    // comparison is exact, so even a tiny shift counts.
    for (engine::Component* obstacle : now)
        if (auto found = before.find(obstacle);
            found != before.end() && found->second != obstacle->transform().position())
            ++moved;
    std::string report = file + ": the " + name + " of " + Quoted(line.gameObject()) + " holds " +
                         std::to_string(now.size()) + " obstacles";
    // These are net numbers: 5 obstacles before and 7 after read "2 added", and 5 before and 3
    // after read "2 removed", so at most one of the two appears.
    if (now.size() > had) report += ", " + std::to_string(now.size() - had) + " added";
    if (now.size() < had) report += ", " + std::to_string(had - now.size()) + " removed";
    if (moved > 0) report += ", " + std::to_string(moved) + " moved";
    return report;
}

int Run(const UpdateObstaclesCommand& command) {
    return RunSceneEdit(command.assetsDir, command.scene, [&](engine::SceneFileEditor& scene) {
        std::vector<std::string> report;
        for (game::ObstacleLineBase* line : FindObstacleLines(scene, command.object))
            report.push_back(UpdateObstacleLine(*line, scene));
        return report;
    });
}

} // namespace tool
