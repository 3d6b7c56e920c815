/*
 * Reads a level design from JSON text into plain structs and refuses what lies outside the
 * permitted keys, types and ranges. ReadLevelDesign parses the text and goes through track,
 * placements and finish, wrapping each object in an ObjectReader that knows its own path. A fault
 * goes to DesignFaults::Fail, which turns that path into a line number and throws, so reading
 * stops at the first fault. The result keeps the DesignFaults object, and pieces and placements
 * keep their paths.
 */
#include "LevelDesign.h"

#include "engine/core/Exception.h"
#include "engine/reflect/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace tool {

using engine::JsonPath;
using nlohmann::json;

namespace {

// How far the hole reaches sideways from the middle of the road (Hole::ReturnRestrictions).
constexpr double kMaxLane = 3.4;
constexpr double kMinRadius = 8; // the inner wall stands 5.3 units in
constexpr const char* kDefaultFrame = "levels/designs/Level.frame.json";

// Keeps faults readable when the value is a large object: 37 characters and three dots make 40 at
// most.
std::string Describe(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Gives the shortest form that reads back as the same number, so a limit appears as 3.4 and not as
// 3.400000.
std::string Number(double value) { return fmt::format("{}", value); }

// Reads one JSON object of the design, naming its fields in faults.
class ObjectReader {
public:
    // Keeps references to the faults and the node, so both must outlive the reader. Refusing a
    // non-object here lets the other methods look up keys without testing again.
    ObjectReader(const DesignFaults& faults, const json& node, JsonPath where)
        : _faults(faults), _node(node), _where(std::move(where)) {
        if (!_node.is_object()) _faults.Fail(_where, "expected an object, found " + Describe(node));
    }

    // Refuses a key outside `known`, so a misspelt key is not silently ignored.
    void OnlyKeys(const std::set<std::string>& known, const std::string& what) const {
        for (const auto& [key, value] : _node.items())
            if (!known.contains(key)) {
                std::string list;
                for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
                _faults.Fail(At(key), "no such key of " + what + " (it has " + list + ")");
            }
    }
    bool Has(const std::string& key) const { return _node.contains(key); }
    JsonPath At(const std::string& key) const {
        JsonPath path = _where;
        path.push_back(key);
        return path;
    }
    // Being noreturn, it lets the readers below use the fallback or the node right after calling
    // it.
    [[noreturn]] void Missing(const std::string& key) const { _faults.Fail(At(key), "is missing"); }
    const json& Required(const std::string& key) const {
        if (!Has(key)) Missing(key);
        return _node.at(key);
    }

    // Both limits are included. Without a fallback the key is required; a fallback is returned as
    // it is, without a range check, so it may lie outside the limits on purpose.
    float Real(const std::string& key, double min, double max,
               std::optional<double> fallback) const {
        if (!Has(key)) {
            if (!fallback) Missing(key);
            return float(*fallback);
        }
        const json& value = _node.at(key);
        if (!value.is_number())
            _faults.Fail(At(key), "expected a number, found " + Describe(value));
        const double number = value.get<double>();
        // Written as a negated test so that a NaN, which fails each comparison, would be refused
        // too.
        if (!(number >= min && number <= max))
            _faults.Fail(At(key), "must be from " + Number(min) + " to " + Number(max) +
                                      " (it is " + Number(number) + ")");
        return float(number);
    }
    int Integer(const std::string& key, int min, int max, std::optional<int> fallback) const {
        if (!Has(key)) {
            if (!fallback) Missing(key);
            return *fallback;
        }
        const json& value = _node.at(key);
        // Goes by how the number is written: 3.0 is refused although its value is whole.
        if (!value.is_number_integer())
            _faults.Fail(At(key), "expected a whole number, found " + Describe(value));
        // Compared as 64 bits before it is narrowed, so 3000000000 is refused rather than wrapped
        // into the range of int.
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max)
            _faults.Fail(At(key), "must be from " + std::to_string(min) + " to " +
                                      std::to_string(max) + " (it is " + std::to_string(number) +
                                      ")");
        return int(number);
    }
    // A whole number other than 0, within ±limit: what a gate adds or takes.
    int Signed(const std::string& key, int limit) const {
        const int value = Integer(key, -limit, limit, std::nullopt);
        if (value == 0) _faults.Fail(At(key), "must not be 0 (a gate of 0 changes nothing)");
        return value;
    }
    std::string Choice(const std::string& key, const std::vector<std::string>& choices,
                       std::optional<std::string> fallback) const {
        if (!Has(key)) {
            if (!fallback) Missing(key);
            return *fallback;
        }
        const json& value = _node.at(key);
        // The type is tested first because get<std::string> throws the JSON library's own
        // exception on another type, which would carry no line of the design.
        if (value.is_string() &&
            std::ranges::find(choices, value.get<std::string>()) != choices.end())
            return value.get<std::string>();
        std::string list;
        for (const std::string& choice : choices)
            list += (list.empty() ? "\"" : ", \"") + choice + "\"";
        _faults.Fail(At(key), "expected one of " + list + ", found " + Describe(value));
    }
    // Only an absent key gives the fallback; an empty string is a fault. Whether the path leads to
    // a file is not looked at here.
    std::string Text(const std::string& key, const std::string& fallback) const {
        if (!Has(key)) return fallback;
        const json& value = _node.at(key);
        if (!value.is_string() || value.get<std::string>().empty())
            _faults.Fail(At(key),
                         "expected a path below the assets folder, found " + Describe(value));
        return value.get<std::string>();
    }
    const json& Array(const std::string& key) const {
        const json& value = Required(key);
        // Refusing an empty array means that a design which was read has at least one track piece
        // and one placement.
        if (!value.is_array() || value.empty())
            _faults.Fail(At(key), "expected a non-empty array, found " + Describe(value));
        return value;
    }
    const JsonPath& Where() const { return _where; }

private:
    const DesignFaults& _faults;
    const json& _node;
    JsonPath _where;
};

TrackPieceDesign ReadPiece(const DesignFaults& faults, const json& node, JsonPath where) {
    ObjectReader piece(faults, node, where);
    TrackPieceDesign read;
    read.where = where;
    // Read before the key check, since the permitted keys depend on it: a "length" on a curve is a
    // fault, not a value quietly dropped.
    const std::string kind = piece.Choice("piece", {"straight", "curve"}, std::nullopt);
    if (kind == "straight") {
        piece.OnlyKeys({"piece", "length"}, "a straight piece");
        read.length = piece.Real("length", 1, 1000, std::nullopt);
        return read;
    }
    piece.OnlyKeys({"piece", "angle", "radius"}, "a curve");
    read.kind = TrackPieceDesign::Kind::Curve;
    read.angle = piece.Real("angle", -180, 180, std::nullopt);
    // The range around it includes 0, so a curve that does not bend needs a test of its own.
    if (read.angle == 0) faults.Fail(piece.At("angle"), "must not be 0 (use a straight piece)");
    read.radius = piece.Real("radius", kMinRadius, 1000, std::nullopt);
    return read;
}

PlacementDesign ReadPlacement(const DesignFaults& faults, const json& node, JsonPath where) {
    using Kind = PlacementDesign::Kind;
    // Maps each kind's name to its value and the keys that belong to it alone. The names offered
    // in faults and the keys accepted both come from here, so a new kind needs a row here and a
    // case in the switch below.
    static const std::map<std::string, std::pair<Kind, std::set<std::string>>> kinds = {
        {"batteries", {Kind::Batteries, {"lane", "count", "spacing"}}},
        {"negatives", {Kind::Negatives, {"lane", "count", "spacing"}}},
        {"gate", {Kind::Gate, {"lane", "value"}}},
        {"pair", {Kind::Pair, {"left", "right"}}},
        {"trap", {Kind::Trap, {"lane"}}},
        {"wall", {Kind::Wall, {"lane", "length"}}},
        {"laneMarker", {Kind::LaneMarker, {"side"}}},
        {"return", {Kind::Return, {}}},
        {"station", {Kind::Station, {"device", "slots"}}},
    };
    ObjectReader placement(faults, node, where);
    std::vector<std::string> names;
    for (const auto& [name, kind] : kinds) names.push_back(name);
    const std::string name = placement.Choice("kind", names, std::nullopt);
    // The lookup cannot fail, because Choice returns only names taken from this same table.
    const auto& [kind, keys] = kinds.at(name);
    std::set<std::string> known = keys;
    // Added to a copy, as the table is shared between calls. These two keys are common to the
    // kinds.
    known.insert({"kind", "at"});
    placement.OnlyKeys(known, "a \"" + name + "\" placement");

    PlacementDesign read;
    read.kind = kind;
    read.where = where;
    read.at = placement.Real("at", 0, 100000, std::nullopt);
    // Driven by the table rather than the switch, so a kind gets a lane by listing the key. Left
    // out, the lane is 0, the middle of the road.
    if (keys.contains("lane")) read.lane = placement.Real("lane", -kMaxLane, kMaxLane, 0.0);
    switch (kind) {
    case Kind::Batteries:
    case Kind::Negatives:
        read.count = placement.Integer("count", 1, 200, std::nullopt);
        // The default gap depends on the kind: 1.25 for batteries, 2.0 for negatives.
        read.spacing = placement.Real("spacing", 0.1, 100, kind == Kind::Batteries ? 1.25 : 2.0);
        break;
    case Kind::Gate:
        read.value = placement.Signed("value", 1000);
        break;
    case Kind::Pair:
        read.left = placement.Signed("left", 1000);
        read.right = placement.Signed("right", 1000);
        break;
    case Kind::Wall:
        read.length = placement.Real("length", 0.5, 100, std::nullopt);
        break;
    case Kind::LaneMarker:
        read.leftSide = placement.Choice("side", {"left", "right"}, std::nullopt) == "left";
        break;
    case Kind::Station:
        read.glove = placement.Choice("device", {"rocket", "glove"}, std::nullopt) == "glove";
        // The fallback 0 lies outside the permitted 1 to 20, so a 0 in the result can only mean
        // that "slots" was left out.
        read.slots = placement.Integer("slots", 1, 20, 0);
        break;
    case Kind::Trap:
    case Kind::Return:
        break;
    }
    return read;
}

} // namespace

// _located is built from the member, as the parameter has been moved from by then. This relies on
// _text being declared before _located in the class.
DesignFaults::DesignFaults(std::string shownName, std::string text)
    : _shown(std::move(shownName)), _text(std::move(text)), _located(_text) {}

void DesignFaults::Fail(const JsonPath& path, const std::string& problem) const {
    std::size_t line = 1;
    try {
        const std::size_t offset = _located.OffsetOf(path);
        line +=
            std::size_t(std::count(_text.begin(), _text.begin() + std::ptrdiff_t(offset), '\n'));
    } catch (const engine::Exception&) {
        // A path the text does not hold (a missing key): its object's line is the nearest.
        JsonPath parent = path;
        // Drops the last part until the text holds the path: for a missing {"placements", "3",
        // "count"} it tries {"placements", "3"} next. If even the empty path fails, the line stays
        // 1.
        while (!parent.empty()) {
            parent.pop_back();
            try {
                const std::size_t offset = _located.OffsetOf(parent);
                line += std::size_t(
                    std::count(_text.begin(), _text.begin() + std::ptrdiff_t(offset), '\n'));
                break;
            } catch (const engine::Exception&) {
            }
        }
    }
    throw engine::AssetException(_shown + ":" + std::to_string(line), "", FieldName(path), problem);
}

std::string FieldName(const JsonPath& path) {
    std::string name;
    for (const std::string& part : path) {
        // A part made up of digits counts as an array index, so {"track", "2", "angle"} becomes
        // "track[2].angle". An object key made up of digits would be shown the same way.
        const bool index =
            !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
        if (index)
            name += "[" + part + "]";
        else
            name += (name.empty() ? "" : ".") + part;
    }
    return name;
}

LevelDesign ReadLevelDesign(const std::string& text, const std::string& shownName) {
    auto parsed = engine::ParseJson(text);
    if (auto* fault = std::get_if<engine::JsonTextFault>(&parsed))
        throw engine::AssetException(shownName + ":" + std::to_string(fault->line), "",
                                     fault->field, fault->problem);
    LevelDesign design;
    // Shared with the returned design and holding its own copy of the text, so a fault found after
    // reading can still be given its line.
    design.faults = std::make_shared<DesignFaults>(shownName, text);
    const DesignFaults& faults = *design.faults;
    const json& root = std::get<json>(parsed);

    ObjectReader top(faults, root, {});
    top.OnlyKeys({"frame", "track", "placements", "finish"}, "a level design");
    design.frame = top.Text("frame", kDefaultFrame);
    const json& track = top.Array("track");
    if (track.size() > 500) faults.Fail(top.At("track"), "has more than 500 pieces");
    // The index becomes a path part in text form, which is what lets Fail find the line of this
    // very piece.
    for (std::size_t i = 0; i < track.size(); ++i)
        design.track.push_back(ReadPiece(faults, track[i], {"track", std::to_string(i)}));
    const json& placements = top.Array("placements");
    for (std::size_t i = 0; i < placements.size(); ++i)
        design.placements.push_back(
            ReadPlacement(faults, placements[i], {"placements", std::to_string(i)}));

    ObjectReader finish(faults, top.Required("finish"), {"finish"});
    finish.OnlyKeys({"price", "bossHealth", "damage"}, "the finish");
    // Must be written as a whole number though it is stored as a float, which holds whole numbers
    // up to 100000 exactly.
    design.finish.price = float(finish.Integer("price", 1, 100000, std::nullopt));
    design.finish.bossHealth = finish.Real("bossHealth", 1, 1e6, std::nullopt);
    design.finish.damage = finish.Real("damage", 0.01, 1e6, std::nullopt);
    return design;
}

} // namespace tool
