/*
 * Carries out one PathMaker editor operation on a scene file. Run hands RunSceneEdit an edit that
 * picks the component with FindPathMaker and passes it to ApplyPathMaker, whose text becomes the
 * single report line. Faults travel as exceptions that name the file and object; one thrown inside
 * the edit ends it before the scene is saved, so the file keeps its old content.
 */
#include "PathMakerCommand.h"

#include "SceneEdit.h"
#include "SceneObjectLookup.h"
#include "engine/core/Exception.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/scene/GameObject.h"
#include "game/track/PathMaker.h"

namespace tool {

namespace {

// A given name must lead to an object that holds the PathMaker itself; its children are not
// searched. Without a name the scene must have exactly one holder, since picking among several
// would change a track nobody asked for.
game::PathMaker& FindPathMaker(const engine::SceneFileEditor& scene, const std::string& wanted) {
    const std::string& file = scene.ShownName();
    if (!wanted.empty()) {
        engine::GameObject& object = FindOneObject(scene, wanted);
        auto* maker = object.GetComponent<game::PathMaker>();
        if (!maker)
            throw engine::KeyNotFoundException(file + ": " + Quoted(object) + " has no PathMaker.");
        return *maker;
    }
    std::vector<engine::GameObject*> holders;
    for (engine::GameObject* object : scene.Objects())
        if (object->GetComponent<game::PathMaker>()) holders.push_back(object);
    if (holders.empty())
        throw engine::KeyNotFoundException(file + ": no object of the scene has a PathMaker.");
    if (holders.size() > 1)
        throw engine::InvalidOperationException(
            file + ": " + std::to_string(holders.size()) + " objects have a PathMaker (" +
            QuotedList(holders) + "); choose one with --object.");
    return *holders.front()->GetComponent<game::PathMaker>();
}

} // namespace

std::string ApplyPathMaker(PathMakerCommand::Operation operation, game::PathMaker& maker,
                           const std::string& where) {
    if (operation == PathMakerCommand::Operation::GetPoints) {
        if (!maker._tracks)
            throw engine::InvalidOperationException(
                where + ": _tracks is not set; it names the parent of the track pieces.");
        // The count reported is a difference, which relies on GetPoints only appending: 4 points
        // before and 10 after give "6 track points collected, 10 in _trackPoints".
        const std::size_t before = maker._trackPoints.size();
        maker.GetPoints();
        return std::to_string(maker._trackPoints.size() - before) + " track points collected, " +
               std::to_string(maker._trackPoints.size()) + " in _trackPoints";
    }
    if (!maker._path)
        throw engine::InvalidOperationException(where +
                                                ": _path is not set; it names the Path to fill.");
    // Runs before the path is touched, so an unset entry is reported by its index while the path
    // is still as it was read.
    for (std::size_t i = 0; i < maker._trackPoints.size(); ++i)
        if (!maker._trackPoints[i])
            throw engine::InvalidOperationException(where + ": _trackPoints[" + std::to_string(i) +
                                                    "] is not set.");
    // A path read from a file has the _step it was written with; in the editor the inspector
    // keeps it at 1 / _resolution. Applying the resolution first makes the lengths written
    // follow the curve the game will sample.
    maker._path->SetResolution(maker._path->Resolution());
    maker.MakePath();
    return "the Path of " + Quoted(maker._path->gameObject()) + " has " +
           std::to_string(maker._path->PointsCount()) + " points";
}

int Run(const PathMakerCommand& command) {
    return RunSceneEdit(command.assetsDir, command.scene, [&](engine::SceneFileEditor& scene) {
        game::PathMaker& maker = FindPathMaker(scene, command.object);
        const std::string where =
            scene.ShownName() + ": the PathMaker of " + Quoted(maker.gameObject());
        // FindPathMaker stays outside this try: its messages already start with the file name, and
        // the prefix needs the object it found.
        try {
            return std::vector<std::string>{where + ": " +
                                            ApplyPathMaker(command.operation, maker, where)};
        } catch (const engine::Exception& error) {
            // ApplyPathMaker's own checks already start with the prefix, while errors from inside
            // GetPoints or MakePath may not, so it is added only where it is absent. The rethrown
            // type makes RunSceneEdit return kExitBadInput.
            const std::string message = error.what();
            throw engine::InvalidOperationException(
                message.starts_with(where) ? message : where + ": " + message);
        }
    });
}

} // namespace tool
