/*
 * Turns one placement of a level design into scene nodes in JSON, posed along a sampled track.
 * PlacementNodes makes a PlacementWriter for a single placement, whose Nodes picks the builder by
 * kind. The builders share Fits, which refuses a placement that leaves the usable track, and
 * Lateral and YawAt, which turn a distance and a lane into a pose. Plain elements become short
 * template instances. A left lane marker, or a station with another number of slots, is instead a
 * full copy of its template, with its ids scoped by ScopeIds so that they do not clash with other
 * copies.
 */
#include "LevelPlacements.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/math/Vectors.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <set>

namespace tool {

using engine::Vector3;
using Kind = PlacementDesign::Kind;

namespace {

// A station pins the hole to the right lane (its slots are on the left) a little before it and
// lets it go again once its device has fired, as in the first level.
constexpr float kStationMarkerBefore = 4.5f;
// Together with kStationMarkerBefore this sets the stretch Station asks Fits for: a station at 50
// takes the track from 45.5 to 59.5.
constexpr float kStationReturnAfter = 9.5f;
constexpr float kPairHalfGap = 1.9f; // from the pair's middle to each gate's
constexpr float kLineSampleStep = 1; // units between the points of a line along a bend

// Degrees about the vertical axis, with 0 along +z and 90 along +x, which is why x comes first in
// atan2: the direction (1, 0, 0) gives 90.
float Yaw(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * 180 / std::numbers::pi_v<float>;
}
// A quarter turn on the flat: (0, 0, 1) gives (1, 0, 0). A flat unit direction gives a unit
// result, so Lateral can multiply it by a lane in units.
Vector3 RightOf(Vector3 direction) { return {direction.z, 0, -direction.x}; }

SceneJson Pose(SceneJson node, Vector3 position, float yaw) {
    node["position"] = Triple(position.x, position.y, position.z);
    node["rotation"] = Triple(0, yaw, 0);
    return node;
}

SceneJson Instance(const std::string& templatePath, const std::string& name) {
    return {{"template", templatePath}, {"name", name}};
}

// Zero counts as a minus gate, as only values above zero take the plus template.
std::string GateTemplate(int value) {
    return value > 0 ? "templates/PlusGate.template.json" : "templates/MinusGate.template.json";
}

// The id is required here because the component finds its label through it, as "#Gate02/Label".
// Name and id are separate since the halves of a pair are named plainly "Left" and "Right" but
// need ids that differ from pair to pair.
SceneJson Gate(const std::string& name, const std::string& id, int value) {
    SceneJson gate = Instance(GateTemplate(value), name);
    gate["id"] = id;
    gate["components"] = SceneJson::array({{{"type", "Gates"},
                                            {"SizeChangeParameter", value},
                                            {"_textMeshPro", "#" + id + "/Label"}}});
    return gate;
}

// Every id inside a template's tree renamed `<prefix>-<id>`, and the references to them, so the
// tree can stand in a scene beside other copies of it.
void ScopeIds(SceneJson& tree, const std::string& prefix) {
    // The ids are collected in a pass of their own before anything is renamed, so a reference is
    // recognised even when it stands earlier in the tree than the object it names.
    std::set<std::string> ids;
    std::function<void(const SceneJson&)> collect = [&](const SceneJson& node) {
        if (node.is_object() && node.contains("id") && node["id"].is_string())
            ids.insert(node["id"].get<std::string>());
        if (node.is_object() && node.contains("children"))
            for (const SceneJson& child : node["children"]) collect(child);
    };
    collect(tree);
    // Rewrites strings at any depth of arrays and objects. An id must match whole or up to a
    // slash, so "#Slot" does not catch "#Slots". With the prefix "Station04", "#Body/Slots"
    // becomes "#Station04-Body/Slots". References to ids outside the tree stay as they are.
    std::function<void(SceneJson&)> references = [&](SceneJson& value) {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            for (const std::string& id : ids)
                if (text == "#" + id || text.starts_with("#" + id + "/")) {
                    value = "#" + prefix + "-" + text.substr(1);
                    break;
                }
        } else if (value.is_structured()) {
            for (SceneJson& element : value) references(element);
        }
    };
    // Only the "id" of a node itself gets the prefix; components and other members go through the
    // reference pass, which leaves an "id" key inside them alone unless its value is a reference.
    std::function<void(SceneJson&)> rename = [&](SceneJson& node) {
        for (auto& [key, member] : node.items()) {
            if (key == "id")
                member = prefix + "-" + member.get<std::string>();
            else if (key == "children")
                for (SceneJson& child : member) rename(child);
            else
                references(member);
        }
    };
    rename(tree);
}

// Looks at direct children only and returns the first match. The pointer leads into the tree and
// holds only until that children array is changed.
SceneJson* FindChild(SceneJson& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (SceneJson& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

SceneJson* Component(SceneJson& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (SceneJson& component : node["components"])
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

// The child of root that a reference "#<root id>/A/B" names.
SceneJson* Referenced(SceneJson& root, const SceneJson& reference) {
    // Anything but a string, including the null that stands for a missing field, gives nullptr, so
    // callers can pass an optional field straight in.
    if (!reference.is_string()) return nullptr;
    const std::string text = reference.get<std::string>();
    // The reference has to start with the root's current id. In a copy from Inlined both have been
    // given the same prefix, so they still agree.
    const std::string own = "#" + root.value("id", "") + "/";
    if (!text.starts_with(own)) return nullptr;
    SceneJson* node = &root;
    std::string rest = text.substr(own.size());
    // Goes down one name at a time: "Body/Slots" finds the child "Body", then "Slots" below it. A
    // name that is not found makes node null, which ends the loop and is returned.
    while (node && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        node = FindChild(*node, rest.substr(0, slash));
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    return node;
}

// Lengthens or shortens a row of children (slots, indicators) to count, new ones continuing the
// step between the last two.
void ResizeRow(SceneJson& row, std::size_t count) {
    SceneJson& children = row["children"];
    // An empty row has no child to copy, so it stays empty whatever the count.
    if (children.empty()) return;
    while (children.size() > count) children.erase(children.size() - 1);
    // Each new child is a copy of the last one, so it keeps everything but position and name. The
    // references into the array are taken afresh on each turn, because push_back may move its
    // elements.
    while (children.size() < count) {
        SceneJson next = children.back();
        const SceneJson& last = children.back();
        const SceneJson& before = children.size() > 1 ? children[children.size() - 2] : last;
        const SceneJson zero = SceneJson::array({0, 0, 0});
        const SceneJson& a = before.contains("position") ? before["position"] : zero;
        const SceneJson& b = last.contains("position") ? last["position"] : zero;
        SceneJson position = SceneJson::array();
        // The next position is 2b - a: after x = 0.5 and 1.0 comes 1.5. A row of one child has no
        // step, so the new ones land on the same spot. Rounding to thousandths keeps
        // floating-point noise out of the scene file.
        for (std::size_t axis = 0; axis < 3; ++axis)
            position.push_back(
                std::round((2 * b[axis].get<double>() - a[axis].get<double>()) * 1000) / 1000);
        next["position"] = position;
        // Trailing digits are replaced by the child's index in the row: after "Slot0" to "Slot3"
        // the row has 4 children, so the new one is "Slot4".
        std::string name = last.value("name", "Slot");
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
            name.pop_back();
        next["name"] = name + std::to_string(children.size());
        children.push_back(next);
    }
}

class PlacementWriter {
public:
    // Keeps references only, so the design, the track and the templates must outlive the writer,
    // and index must be within design.placements.
    PlacementWriter(const LevelDesign& design, std::size_t index, const TrackSampler& track,
                    const TemplateSource& templates)
        : _design(design), _placement(design.placements[index]), _track(track),
          _templates(templates) {
        // Indexed by the numeric value of Kind, so the order must follow that enum; a new kind
        // needs its name at the same position.
        static const char* names[] = {"Batteries", "Negatives",  "Gate",   "GatePair", "Trap",
                                      "Wall",      "LaneMarker", "Return", "Station"};
        // The index keeps names apart, and the same text serves as id and as prefix for copied
        // templates. A gate that is the third placement is "Gate02".
        _name = fmt::format("{}{:02}", names[int(_placement.kind)], index);
    }

    // A station gives three nodes and the other kinds one each. Every path calls Fits before it
    // samples the track, so the sampler is asked for distances inside it.
    std::vector<SceneJson> Nodes() {
        const PlacementDesign& p = _placement;
        switch (p.kind) {
        case Kind::Batteries:
            return {Line("BatteryLine", "templates/Battery.template.json")};
        case Kind::Negatives:
            return {Line("NegativeObjectsLine", "templates/NegativeObject.template.json")};
        case Kind::Gate:
            Fits(0);
            return {Pose(Gate(_name, Id(), p.value), Lateral(p.at, p.lane), YawAt(p.at))};
        case Kind::Pair:
            return {Pair()};
        case Kind::Trap:
            Fits(0);
            return {Pose(Instance("templates/Trap.template.json", _name), Lateral(p.at, p.lane),
                         YawAt(p.at))};
        // A design gives the wall's start, but its node stands at the middle: a wall at 20 with
        // length 6 is posed at 23. It is one straight box turned to the track's direction there,
        // so it does not follow a bend. The lift of 0.4 is half its height scale of 0.8.
        case Kind::Wall: {
            Fits(p.length);
            const float middle = p.at + p.length / 2;
            SceneJson wall = Pose(Instance("templates/Wall.template.json", _name),
                                  Lateral(middle, p.lane) + Vector3(0, 0.4f, 0), YawAt(middle));
            wall["scale"] = Triple(0.4, 0.8, p.length);
            return {wall};
        }
        case Kind::LaneMarker:
            Fits(0);
            return {LaneMarker(_name, p.at, p.leftSide)};
        case Kind::Return:
            Fits(0);
            return {OnTrack(Instance("templates/ReturnTrigger.template.json", _name), p.at)};
        case Kind::Station:
            return Station();
        }
        return {};
    }

private:
    std::string Id() const { return _name; }
    // Points a fault at the placement's "at" field, so the message gives the line where the
    // distance is written.
    engine::JsonPath At() const {
        engine::JsonPath path = _placement.where;
        path.push_back("at");
        return path;
    }
    // Refuses a placement that reaches (extent units from its `at`) into the finish or past it.
    void Fits(float extent, float before = 0) const {
        // Touching either limit is allowed. With the finish at 84, a station at 80 reaches 89.5
        // and is refused, while one at 74.5 ends exactly at the finish and passes.
        const float start = _placement.at - before, end = _placement.at + extent;
        if (start < 0)
            _design.faults->Fail(
                At(), fmt::format("the {} starts {:.1f} units before the track", _name, -start));
        if (end > _track.finishAt)
            _design.faults->Fail(
                At(), fmt::format("the {} reaches {:.1f}, past the finish at {:.1f} (the track "
                                  "is {:.1f} units long)",
                                  _name, end, _track.finishAt, _track.length));
    }
    // The lane is measured at right angles to the track at that very distance, so points sampled
    // along a bend keep their distance from the middle of the road.
    Vector3 Lateral(float distance, float lane) const {
        const TrackPlace place = _track.at(distance);
        return place.position + RightOf(place.direction) * lane;
    }
    float YawAt(float distance) const { return Yaw(_track.at(distance).direction); }
    SceneJson OnTrack(SceneJson node, float distance) const {
        return Pose(std::move(node), Lateral(distance, 0), YawAt(distance));
    }

    // Builds one node with both a Path and the obstacle line that runs on it. The path's points
    // are relative to the node, which stands at the line's first point and faces along the track
    // there.
    SceneJson Line(const std::string& lineType, const std::string& obstacle) const {
        const PlacementDesign& p = _placement;
        // Half a spacing more than the obstacles need: the line holds floor(length / spacing).
        const float length = (float(p.count) + 0.5f) * p.spacing;
        // The padded length is what must fit: 5 obstacles at a spacing of 2 take 11 units of
        // track.
        Fits(length);
        const Vector3 origin = Lateral(p.at, p.lane);
        const Vector3 forward = _track.at(p.at).direction;
        const Vector3 right = RightOf(forward);
        // Undoes the node's pose: x becomes the distance to the right of the origin and z the
        // distance ahead. Without this the node's own position and rotation would be applied a
        // second time.
        auto local = [&](Vector3 world) {
            const Vector3 offset = world - origin;
            return Vector3(engine::Dot(offset, right), 0, engine::Dot(offset, forward));
        };
        std::vector<Vector3> points;
        // At least one step, so the division below is defined and both ends are sampled. A line of
        // 11 units has 11 steps and 12 points.
        const int steps = std::max(1, int(std::ceil(length / kLineSampleStep)));
        for (int i = 0; i <= steps; ++i)
            points.push_back(local(Lateral(p.at + length * float(i) / float(steps), p.lane)));
        // Straight means that no sample drifts 0.01 or more sideways from the starting direction;
        // two points are then enough.
        bool straight = true;
        for (const Vector3& point : points) straight = straight && std::abs(point.x) < 0.01f;
        SceneJson pathPoints = SceneJson::array();
        auto add = [&](Vector3 point) {
            pathPoints.push_back({{"_position", Triple(point.x, point.y, point.z)}});
        };
        if (straight) {
            add({0, 0, 0});
            add({0, 0, length});
        } else {
            // A path of three or more points runs from its second point to its last but one.
            add(points.front());
            // Doubling both ends turns 12 samples into 14 points, so the run from the second to
            // the last but one still covers all 12.
            for (const Vector3& point : points) add(point);
            add(points.back());
        }
        SceneJson line = {{"name", _name}, {"id", Id()}};
        line = Pose(line, origin, Yaw(forward));
        // The line refers to its Path through the id of the node they share, so the node must keep
        // that id.
        line["components"] = SceneJson::array({{{"type", "Path"}, {"_points", pathPoints}},
                                               {{"type", lineType},
                                                {"_path", "#" + Id()},
                                                {"_reference", obstacle},
                                                {"_distance", p.spacing}}});
        return line;
    }

    // The pair stands in the middle of the road whatever its lane, and carries the pose for both
    // gates. Their positions are relative to it, 1.9 to each side. The BinaryChoices component
    // names them by id, so those ids must match the ones given to Gate.
    SceneJson Pair() const {
        const PlacementDesign& p = _placement;
        Fits(0);
        SceneJson pair = {{"name", _name}, {"id", Id()}};
        pair = OnTrack(pair, p.at);
        pair["components"] = SceneJson::array({{{"type", "BinaryChoices"},
                                                {"_collider01", "#" + Id() + "Left"},
                                                {"_collider02", "#" + Id() + "Right"}}});
        SceneJson left = Gate("Left", Id() + "Left", p.left);
        left["position"] = Triple(-kPairHalfGap, 0, 0);
        SceneJson right = Gate("Right", Id() + "Right", p.right);
        right["position"] = Triple(kPairHalfGap, 0, 0);
        pair["children"] = SceneJson::array({left, right});
        return pair;
    }

    SceneJson LaneMarker(const std::string& name, float distance, bool left) const {
        const std::string path = "templates/LaneMarker.template.json";
        if (!left) return OnTrack(Instance(path, name), distance);
        // The template pins to the right; a left marker is a copy of it that says so.
        SceneJson marker = Inlined(path, name);
        if (SceneJson* restriction = Component(marker, "Restricition"))
            (*restriction)["IsLeft"] = true;
        return OnTrack(marker, distance);
    }

    // Returns the marker, the station and the return trigger in track order. A slot count of 0, or
    // one equal to the template's own, keeps the plain instance.
    std::vector<SceneJson> Station() const {
        const PlacementDesign& p = _placement;
        Fits(kStationReturnAfter, kStationMarkerBefore);
        const std::string path = p.glove ? "templates/GloveStation.template.json"
                                         : "templates/RocketStation.template.json";
        SceneJson station = Instance(path, _name);
        if (p.slots > 0) {
            // More or fewer slots than the template's: a copy of the template with its slot and
            // indicator rows resized (the Accumulator counts the slots' children).
            SceneJson copy = Inlined(path, _name);
            // The accumulator pointer leads into the copy's components, which resizing rows of
            // children does not move.
            SceneJson* accumulator = Component(copy, "Accumulator");
            SceneJson* slots =
                accumulator
                    ? Referenced(copy, accumulator->value("_batteriesTransform", SceneJson()))
                    : nullptr;
            // Reported at the placement as a whole, since no single distance is at fault.
            if (!slots)
                _design.faults->Fail(_placement.where,
                                     path + " has no Accumulator with _batteriesTransform, so its "
                                            "slots cannot be counted");
            // The indicators are looked up only after the slots have been resized, because
            // changing a children array can invalidate pointers to nodes below it. A template
            // without indicators is accepted.
            if ((*slots)["children"].size() != std::size_t(p.slots)) {
                ResizeRow(*slots, std::size_t(p.slots));
                if (SceneJson* indicators =
                        Referenced(copy, accumulator->value("_indicators", SceneJson())))
                    ResizeRow(*indicators, std::size_t(p.slots));
                station = copy;
            }
        }
        return {LaneMarker(_name + "Marker", p.at - kStationMarkerBefore, false),
                OnTrack(station, p.at),
                OnTrack(Instance("templates/ReturnTrigger.template.json", _name + "Return"),
                        p.at + kStationReturnAfter)};
    }

    // The placement's name doubles as the id prefix, so copies of one template made for different
    // placements get different ids.
    SceneJson Inlined(const std::string& path, const std::string& name) const {
        SceneJson copy = _templates.Read(path);
        copy["name"] = name;
        ScopeIds(copy, name);
        return copy;
    }

    const LevelDesign& _design;
    const PlacementDesign& _placement;
    const TrackSampler& _track;
    const TemplateSource& _templates;
    std::string _name;
};

} // namespace

// The path below the assets folder is what errors show. A parse error is rethrown as an
// AssetException, so the caller gets a broken template as a content fault with its file named.
SceneJson TemplateSource::Read(const std::string& path) const {
    const std::string text = engine::ReadTextFile(_assetsDir / path, path);
    try {
        return SceneJson::parse(text);
    } catch (const std::exception& error) {
        throw engine::AssetException(path, "", "", std::string("not valid JSON: ") + error.what());
    }
}

std::vector<SceneJson> PlacementNodes(const LevelDesign& design, std::size_t index,
                                      const TrackSampler& track, const TemplateSource& templates) {
    return PlacementWriter(design, index, track, templates).Nodes();
}

// Uses only finishAt and at, so a caller that already knows the place can pass a sampler with
// nothing else filled in.
void PlaceFinish(SceneJson& finish, const TrackSampler& track) {
    const TrackPlace place = track.at(track.finishAt);
    finish["position"] = Triple(place.position.x, place.position.y, place.position.z);
    finish["rotation"] = Triple(0, Yaw(place.direction), 0);
}

} // namespace tool
