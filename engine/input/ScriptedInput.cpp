/*
 * Reads a JSON timeline into a flat list of steps sorted by frame, then plays it back through
 * Poll. TimelineReader checks each event and expands it into one or more steps, so a drag or a key
 * press needs no state during playback. Bad input throws AssetException with the field's path
 * while reading, before a ScriptedInput is returned. Poll walks the sorted list with an index that
 * moves only forward, so the order made by the reader is what playback relies on.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Exception.h"
#include "engine/platform/Application.h"
#include "engine/reflect/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {

// Checks one script and appends its steps to the caller's vector. It holds the file name and the
// vector by reference, so both must outlive it. _path names the event being read and is the prefix
// of the field in error messages.
class TimelineReader {
public:
    TimelineReader(const std::string& file, std::vector<ScriptedInput::Step>& steps)
        : _file(file), _steps(steps) {}

    void Read(const nlohmann::json& script) {
        if (!script.is_object() || !script.contains("events") || !script["events"].is_array())
            Fail("events", "expected an object with an \"events\" array");
        // A misspelt key is an error instead of being silently ignored. _path is still empty here,
        // so the field is the bare key.
        for (const auto& [key, value] : script.items())
            if (key != "events") Fail(key, "unknown key");
        const auto& events = script["events"];
        for (std::size_t i = 0; i < events.size(); ++i) {
            _path = "events[" + std::to_string(i) + "]";
            ReadEvent(events[i]);
        }
        // Events may be listed in any order, and a drag reaches past events listed after it: one
        // from frame 20 over 10 frames ends at 30, so a key at 25 has to be sorted in between. The
        // sort must be stable, as steps of the same frame keep their listed order and a drag's
        // last move and its up share a frame.
        std::stable_sort(_steps.begin(), _steps.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }

private:
    using Kind = InputEvent::Kind;

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw AssetException(_file, "", field, problem);
    }
    std::string FieldPath(const std::string& key) const {
        return _path.empty() ? key : _path + "." + key;
    }

    // Every number of the format has a documented range, checked before it is used (a frame
    // count sizes the steps a drag expands to).
    int Int(const nlohmann::json& event, const char* key, int fallback, int minimum,
            int maximum) const {
        // A missing key takes the fallback unchecked, so callers must pass one that lies within
        // the range.
        if (!event.contains(key)) return fallback;
        const auto& value = event[key];
        // Compared in the number's own width: a value above the int range must not wrap into it.
        bool inRange = false;
        // The unsigned case comes first because the library also counts unsigned numbers as
        // integers. 4294967297 is compared as 64 bits and refused, where a cast to int could turn
        // it into 1. The signed read runs only once the value is known to be at most maximum.
        if (value.is_number_unsigned())
            inRange = value.get<std::uint64_t>() <= std::uint64_t(maximum) &&
                      value.get<std::int64_t>() >= minimum;
        else if (value.is_number_integer())
            inRange = value.get<std::int64_t>() >= minimum && value.get<std::int64_t>() <= maximum;
        if (!inRange)
            Fail(FieldPath(key), "expected a whole number from " + std::to_string(minimum) +
                                     " to " + std::to_string(maximum));
        return value.get<int>();
    }
    Vector2 Pair(const nlohmann::json& event, const char* key, double limit,
                 const char* unit) const {
        if (!event.contains(key)) Fail(FieldPath(key), "missing");
        const auto& value = event[key];
        const auto fits = [limit](const nlohmann::json& number) {
            return number.is_number() && std::isfinite(number.get<double>()) &&
                   std::abs(number.get<double>()) <= limit;
        };
        // The size is tested before the elements are touched, so an empty or short array fails
        // with the message instead of being indexed. The limit applies to each coordinate by
        // itself, not to the length of the vector.
        if (!value.is_array() || value.size() != 2 || !fits(value[0]) || !fits(value[1]))
            Fail(FieldPath(key), std::string("expected [x, y] ") + unit + ", each from -" +
                                     Digits(limit) + " to " + Digits(limit));
        return {value[0].get<float>(), value[1].get<float>()};
    }
    Vector2 Position(const nlohmann::json& event, const char* key) const {
        return Pair(event, key, ScriptedInput::kFarthestPosition, "in pixels");
    }
    static std::string Digits(double limit) { return std::to_string(std::int64_t(limit)); }
    KeyCode Key(const nlohmann::json& event) const {
        if (!event.contains("key") || !event["key"].is_string())
            Fail(FieldPath("key"), "expected a key name such as \"Escape\"");
        auto key = KeyCodeFromName(event["key"].get<std::string>());
        if (!key) Fail(FieldPath("key"), "unknown key \"" + event["key"].get<std::string>() + "\"");
        return *key;
    }
    // Takes the keys that this event type accepts besides "frame" and "type", and refuses the
    // others.
    void Allow(const nlohmann::json& event, std::set<std::string> keys) const {
        keys.insert({"frame", "type"});
        for (const auto& [key, value] : event.items())
            if (!keys.contains(key)) Fail(FieldPath(key), "unknown key");
    }
    void Add(int frame, InputEvent event, bool quit = false) {
        // Checked before each push, so an oversized script stops at the limit instead of first
        // filling memory with its steps.
        if (_steps.size() >= ScriptedInput::kMostSteps)
            Fail(_path, "the timeline expands to more than " +
                            std::to_string(ScriptedInput::kMostSteps) +
                            " steps (a drag is one per frame)");
        _steps.push_back({frame, event, quit});
    }

    void ReadEvent(const nlohmann::json& event) {
        if (!event.is_object()) Fail(_path, "expected an event object");
        if (!event.contains("frame")) Fail(FieldPath("frame"), "missing");
        // The fallback is not used, as a missing "frame" was refused just above.
        const int frame = Int(event, "frame", 1, 1, ScriptedInput::kLastFrame);
        if (!event.contains("type") || !event["type"].is_string())
            Fail(FieldPath("type"), "missing");
        const std::string type = event["type"].get<std::string>();
        // Read ahead of the type checks for the pointer events. On other known types a valid "id"
        // is still refused, by Allow.
        const int id = Int(event, "id", 0, 0, ScriptedInput::kLastPointerId);
        if (type == "down" || type == "move" || type == "up") {
            Allow(event, {"position", "id"});
            const Kind kind = type == "down"   ? Kind::PointerDown
                              : type == "move" ? Kind::PointerMove
                                               : Kind::PointerUp;
            Add(frame, InputEvent::Pointer(kind, id, Position(event, "position")));
        } else if (type == "drag") {
            Allow(event, {"from", "to", "frames", "id"});
            const Vector2 from = Position(event, "from"), to = Position(event, "to");
            const int frames = Int(event, "frames", 1, 1, ScriptedInput::kLongestDrag);
            Add(frame, InputEvent::Pointer(Kind::PointerDown, id, from));
            // Starts at 1 because the down already covers the first position. From x 270 to 400
            // over 10 frames starting at 20, i = 1 gives 283 on frame 21 and i = 10 gives 400 on
            // frame 30, where the up follows. The largest frame plus the longest drag still fits
            // in an int.
            for (int i = 1; i <= frames; ++i)
                Add(frame + i,
                    InputEvent::Pointer(Kind::PointerMove, id,
                                        from + (to - from) * (float(i) / float(frames))));
            Add(frame + frames, InputEvent::Pointer(Kind::PointerUp, id, to));
        } else if (type == "key" || type == "keyDown" || type == "keyUp") {
            Allow(event, {"key"});
            const KeyCode key = Key(event);
            // The plain "key" type passes both tests: pressed on frame 40, it is released on 41,
            // so the key reads as held for one frame.
            if (type != "keyUp") Add(frame, InputEvent::Key(Kind::KeyDown, key));
            if (type != "keyDown")
                Add(type == "key" ? frame + 1 : frame, InputEvent::Key(Kind::KeyUp, key));
        } else if (type == "scroll") {
            Allow(event, {"notches"});
            Add(frame, InputEvent::Scroll(Pair(event, "notches", ScriptedInput::kMostNotches,
                                               "in wheel notches")));
        } else if (type == "quit") {
            Allow(event, {});
            // The event of a quit step is a default one that Poll does not deliver.
            Add(frame, {}, true);
        } else {
            Fail(FieldPath("type"),
                 "unknown event type \"" + type +
                     "\" (expected down, move, up, drag, key, keyDown, keyUp, scroll or quit)");
        }
    }

    const std::string& _file;
    std::vector<ScriptedInput::Step>& _steps;
    std::string _path;
};

} // namespace

ScriptedInput ScriptedInput::FromJson(const nlohmann::json& script, const std::string& shownName) {
    ScriptedInput input;
    // The reader is a temporary that ends with this statement, so its references don't outlive
    // what they point to.
    TimelineReader(shownName, input._steps).Read(script);
    return input;
}

ScriptedInput ScriptedInput::FromFile(const std::filesystem::path& file) {
    const std::string shown = file.string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw AssetException(shown, "", "", "cannot open the input script");
    std::stringstream text;
    text << stream.rdbuf();
    auto parsed = ParseJson(text.str());
    // ParseJson reports bad text as a value, turned here into the same exception type that the
    // reader throws, with the file name added.
    if (auto* fault = std::get_if<JsonTextFault>(&parsed))
        throw AssetException(shown, "", fault->field, fault->problem);
    return FromJson(std::get<nlohmann::json>(parsed), shown);
}

void ScriptedInput::Poll(int frame, std::vector<InputEvent>& out) {
    // Steps of frames already past (a source added late) are delivered now, in order.
    for (; _next < _steps.size() && _steps[_next].frame <= frame; ++_next) {
        if (_steps[_next].quit)
            Application::Quit();
        else
            out.push_back(_steps[_next].event);
    }
}

} // namespace engine
