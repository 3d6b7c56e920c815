/*
 * Makes a playable level scene out of a design and a level frame. Run lays the track pieces into
 * the frame's JSON and writes it to a working file, which then passes back and forth between plain
 * JSON edits and the scene editor. MakePathAndPlace needs the pieces in that file to make the
 * path, the placements need the smoothed path, and FillLinesAndCheck needs the placements, so the
 * order is fixed. Only after the last check does the working file take the place of the target.
 */
#include "MakeLevelCommand.h"

#include "LevelDesign.h"
#include "LevelPlacements.h"
#include "PathMakerCommand.h"
#include "SceneJsonText.h"
#include "SceneObjectLookup.h"
#include "TrackLayout.h"
#include "UpdateObstaclesCommand.h"
#include "engine/app/ExitCode.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/loop/Runtime.h"
#include "engine/platform/ReplaceFile.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/ObstacleLineBase.h"
#include "game/track/PathCatmullRomConverter.h"
#include "game/track/PathMaker.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace tool {

namespace fs = std::filesystem;

namespace {

// The finish line stands this far before the end of the track: the arena behind it and the
// carrier's stop fit in what is left, as in the first level.
constexpr float kFinishBeforeEnd = 16;
// With the 16 units behind the finish, a track has to be at least 46 units long.
constexpr float kShortestRun = 30; // of track before the finish
// Ground beyond the track's extent on every side (the camera looks ahead and sideways), and
// behind the start.
constexpr float kGroundAside = 40;
constexpr float kGroundBehind = 50;

// Gives the path below the assets folder, such as "scenes/levels/Level07.scene.json", or the path
// as passed in when the file lies outside it. weakly_canonical also accepts a file that does not
// exist yet, as the output may not.
std::string ShownName(const fs::path& assets, const fs::path& file) {
    const fs::path relative =
        fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(assets));
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    return file.generic_string();
}

// Cuts at the first dot, so "Level07.design.json" gives "Level07"; a name without a dot is kept
// whole.
std::string DesignName(const fs::path& design) {
    const std::string file = design.filename().string();
    return file.substr(0, file.find('.'));
}

// A failed write becomes an IOException, which Run ends with kExitFailed. The message carries the
// shown name, so it can speak of the target while the working file is being written.
void WriteFile(const fs::path& file, const std::string& shown, const std::string& text) {
    const engine::ReplaceFileResult written = engine::ReplaceFile(file, text);
    if (!written) throw engine::IOException(shown + ": cannot be written: " + written.detail);
}

// Searches depth first, a node before its children, and returns the first match. The pointer holds
// until an array on the way to it is changed.
SceneJson* FindNode(SceneJson& nodes, const std::string& key, const std::string& value) {
    for (SceneJson& node : nodes) {
        if (node.value(key, "") == value) return &node;
        if (node.contains("children"))
            if (SceneJson* found = FindNode(node["children"], key, value)) return found;
    }
    return nullptr;
}

// For objects the frame must have: a missing one is reported as a fault of the frame, where
// FindNode alone would return null.
SceneJson& FrameNode(SceneJson& scene, const std::string& frame, const std::string& id) {
    SceneJson* node = FindNode(scene["objects"], "id", id);
    if (!node)
        throw engine::AssetException(frame, "", "objects",
                                     "the level frame has no object with the id \"" + id + "\"");
    return *node;
}

// Looks only at the node's own components, not at those of its children.
SceneJson& FrameComponent(SceneJson& node, const std::string& frame, const std::string& type) {
    if (node.contains("components"))
        for (SceneJson& component : node["components"])
            if (component.value("type", "") == type) return component;
    throw engine::AssetException(frame, node.value("name", node.value("id", "")), "components",
                                 "the level frame's object has no " + type);
}

// The design's track and ground in the frame.
void LayTrack(SceneJson& scene, const std::string& frame, const TrackLayout& track) {
    // Checked before any lookup, so a file of another shape is reported as a fault of the frame
    // and not as an error from the JSON library.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw engine::AssetException(frame, "", "objects", "a level frame is a scene file");
    SceneJson pieces = SceneJson::array();
    for (std::size_t i = 0; i < track.markers.size(); ++i)
        pieces.push_back(TrackPieceNode(track, i));
    // Replaces whatever pieces the frame held, so only the design's track remains.
    FrameNode(scene, frame, "pieces")["children"] = pieces;

    // The layout's extent is two-dimensional, and its y is the scene's z. A straight track from z
    // 0 to 100 at x 0 gets ground from -40 to 40 across and from -50 to 140 along, so the field is
    // centred at z 45 and scaled by 8 and 19.
    const float left = track.min.x - kGroundAside, right = track.max.x + kGroundAside;
    const float back = track.min.y - kGroundBehind, front = track.max.y + kGroundAside;
    auto corner = [](double x, double z) { return SceneJson::array({x, z}); };
    // One outline, with its corners in order round the rectangle so that its sides do not cross.
    FrameComponent(FrameNode(scene, frame, "groundOutline"), frame, "PolygonCollider2D")["paths"] =
        SceneJson::array({SceneJson::array(
            {corner(left, back), corner(left, front), corner(right, front), corner(right, back)})});
    // The field is a plane of 10 by 10 units under the whole ground.
    if (SceneJson* field = FindNode(scene["objects"], "name", "Field")) {
        (*field)["position"] = Triple((left + right) / 2, -0.03, (back + front) / 2);
        (*field)["scale"] = Triple((right - left) / 10, 1, (front - back) / 10);
    }
}

// Takes the first PathMaker among the scene's objects. The reference is into the editor's scene
// and must not outlive the editor.
game::PathMaker& TrackMaker(const engine::SceneFileEditor& scene, const std::string& frame) {
    for (engine::GameObject* object : scene.Objects())
        if (auto* maker = object->GetComponent<game::PathMaker>()) return *maker;
    throw engine::AssetException(frame, "", "objects",
                                 "the level frame has no PathMaker to make the track's path");
}

// What is left of MakePathAndPlace once its editor is gone: plain values, with nothing that points
// into the scene. The lines member counts battery and negative placements, and tells
// FillLinesAndCheck whether there is anything to fill.
struct Placed {
    std::vector<SceneJson> nodes;
    TrackPlace finish;
    float length = 0, finishAt = 0;
    std::size_t lines = 0;
};

// Runs get-points and make-path on the scene, then lays the placements along the path the
// carrier will follow (the smoothed one of the track's PathCatmullRomConverter).
Placed MakePathAndPlace(engine::AssetStore& store, const fs::path& file, const LevelDesign& design,
                        const TemplateSource& templates) {
    engine::SceneFileEditor scene(store, file);
    game::PathMaker& maker = TrackMaker(scene, design.frame);
    const std::string where =
        scene.ShownName() + ": the PathMaker of " + Quoted(maker.gameObject());
    ApplyPathMaker(PathMakerCommand::Operation::GetPoints, maker, where);
    ApplyPathMaker(PathMakerCommand::Operation::MakePath, maker, where);
    // A PathMaker without a path and a path without a converter end in the same fault below.
    auto* converter = maker._path
                          ? maker._path->gameObject().GetComponent<game::PathCatmullRomConverter>()
                          : nullptr;
    if (!converter)
        throw engine::AssetException(design.frame, "", "objects",
                                     "the track's Path has no PathCatmullRomConverter beside it "
                                     "(the carrier follows the smoothed track)");
    TrackSampler track;
    // Measured after both operations, so that the length belongs to this design's track. At 60
    // units the finish stands at 44; at 45 it would stand at 29, and the design is refused.
    track.length = converter->GetSmoothPathDistance();
    track.finishAt = track.length - kFinishBeforeEnd;
    if (track.finishAt < kShortestRun)
        design.faults->Fail({"track"},
                            fmt::format("the track is {:.1f} units long; it needs at least {:.0f} "
                                        "(the finish stands {:.0f} before its end)",
                                        track.length, kShortestRun + kFinishBeforeEnd,
                                        kFinishBeforeEnd));
    // Holds the converter's pointer and a reference to this local track, so the sampler works only
    // inside this function. The length check above also keeps the clamp's upper limit above its
    // lower one.
    track.at = [converter, &track](float distance) {
        // At its very end the converter has no direction; the last place before it stands in.
        const auto data =
            converter->GetDatasAtDistance(std::clamp(distance, 0.0f, track.length - 0.01f));
        return TrackPlace{data.Position, data.Direction};
    };
    Placed placed;
    // The nodes are gathered in design order but not added to the editor's scene; Run appends them
    // to the JSON after the save.
    for (std::size_t i = 0; i < design.placements.size(); ++i) {
        for (SceneJson& node : PlacementNodes(design, i, track, templates))
            placed.nodes.push_back(std::move(node));
        const auto kind = design.placements[i].kind;
        if (kind == PlacementDesign::Kind::Batteries || kind == PlacementDesign::Kind::Negatives)
            ++placed.lines;
    }
    // Sampled now and kept as a value, as the converter goes away with the scene on return.
    placed.finish = track.at(track.finishAt);
    placed.length = track.length;
    placed.finishAt = track.finishAt;
    // Writes the made path to the working file, which Run reads back.
    scene.Save();
    return placed;
}

void Finish(SceneJson& scene, const std::string& frame, const FinishDesign& design,
            const TrackPlace& place) {
    SceneJson& finish = FrameNode(scene, frame, "finish");
    // Wraps the place already sampled so that PlaceFinish can be used again; the distance it asks
    // for is ignored.
    TrackSampler at;
    at.at = [&](float) { return place; };
    PlaceFinish(finish, at);
    SceneJson& line = FrameComponent(finish, frame, "FinishLine");
    line["BatteriesPrice"] = design.price;
    line["_bossHP"] = design.bossHealth;
    line["_saberDdamage"] = design.damage;
}

// Fills the obstacle lines through update-obstacles and checks the scene as the game's load does.
std::size_t FillLinesAndCheck(engine::AssetStore& store, const fs::path& file,
                              const std::string& shown, std::size_t lines) {
    // A fresh editor, because the nodes were added to the file after the first one had saved it.
    engine::SceneFileEditor scene(store, file);
    std::size_t obstacles = 0;
    if (lines > 0)
        for (game::ObstacleLineBase* line : FindObstacleLines(scene, "")) {
            UpdateObstacleLine(*line, scene);
            obstacles += line->FindObstacles().size();
        }
    // Saves the working file before the checks. If they throw, Run deletes that file and an
    // existing level stays as it was.
    scene.Save();
    // Only objects without a parent are handed to the checks.
    std::vector<engine::GameObject*> roots;
    for (engine::GameObject* object : scene.Objects())
        if (!object->transform().parent()) roots.push_back(object);
    engine::ContentChecks::RunSceneObjectChecks(shown, roots);
    return obstacles;
}

} // namespace

int Run(const MakeLevelCommand& command) {
    // Keeps the engine's log off the console, leaving the summary on standard output and faults on
    // standard error.
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::AssetStore store;
    // Bad input is the starting assumption: success and the input/output handlers set another
    // code, while the general engine::Exception handler leaves this one.
    int code = engine::kExitBadInput;
    // Empty means there is no working file to remove at the end.
    fs::path making;
    try {
        const fs::path assets = command.assetsDir;
        const std::string designShown = ShownName(assets, command.design);
        const LevelDesign design =
            ReadLevelDesign(engine::ReadTextFile(command.design, designShown), designShown);
        // Tested before the assets are loaded, so a mistyped frame is reported early and at its
        // line in the design.
        if (!fs::is_regular_file(assets / design.frame))
            design.faults->Fail({"frame"},
                                "no level frame \"" + design.frame + "\" below the assets folder");
        store.LoadAll(assets);

        // Without an output path, "Level07.design.json" goes to "scenes/levels/Level07.scene.json"
        // below the assets folder.
        const fs::path out = command.out.empty() ? assets / "scenes/levels" /
                                                       (DesignName(command.design) + ".scene.json")
                                                 : fs::path(command.out);
        const std::string shown = ShownName(assets, out);
        // The working file sits beside the target, as "Level07.scene.json.making", so the final
        // rename stays within one folder.
        making = out;
        making += ".making"; // SCENE is replaced only once the whole level is made
        const TemplateSource templates(assets);

        SceneJson scene = templates.Read(design.frame);
        const TrackLayout track = LayOutTrack(design.track);
        LayTrack(scene, design.frame, track);
        WriteFile(making, shown, FormatSceneJson(scene));

        const Placed placed = MakePathAndPlace(store, making, design, templates);
        // The JSON in memory dates from before the path was made. Going on with it would write the
        // scene back without the path the editor saved.
        scene = SceneJson::parse(engine::ReadTextFile(making, shown));
        for (const SceneJson& node : placed.nodes) scene["objects"].push_back(node);
        Finish(scene, design.frame, design.finish, placed.finish);
        WriteFile(making, shown, FormatSceneJson(scene));

        const std::size_t obstacles = FillLinesAndCheck(store, making, shown, placed.lines);
        // If the rename throws, making is still set and the working file is removed below;
        // clearing it afterwards tells the cleanup that nothing is left.
        fs::rename(making, out);
        making.clear();
        std::cout << fmt::format("{}: {} track pieces, {:.1f} units with the finish at {:.1f}; "
                                 "{} placements; {} obstacle lines holding {} obstacles\n",
                                 shown, track.markers.size(), placed.length, placed.finishAt,
                                 design.placements.size(), placed.lines, obstacles);
        code = engine::kExitOk;
    } catch (const engine::IOException& error) {
        std::cerr << error.what() << "\n";
        code = engine::kExitFailed;
    } catch (const engine::Exception& error) {
        std::cerr << error.what() << "\n";
    } catch (const fs::filesystem_error& error) {
        std::cerr << error.what() << "\n";
        code = engine::kExitFailed;
    }
    // Reached after success and after the handled failures alike. The error code overload keeps a
    // failed removal from throwing and hiding the first error.
    if (!making.empty()) {
        std::error_code ignored;
        fs::remove(making, ignored);
    }
    runtime.Shutdown();
    store.Clear();
    return code;
}

} // namespace tool
