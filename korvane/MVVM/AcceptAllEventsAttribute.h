#pragma once
// Marks an array of event references whose editor picker accepts every event kind, or only the
// listed kinds (whitelist), or all but them (blacklist).
#include <cstdint>
#include <typeindex>
#include <vector>

namespace engine {
class Object;
}

namespace korvane::MVVM {

class AcceptAllEventsAttribute {
public:
    enum class Mode : std::int32_t { All = 0, Whitelist = 1, Blacklist = 2 };

    AcceptAllEventsAttribute() = default;
    AcceptAllEventsAttribute(Mode mode, std::vector<std::type_index> types)
        : _mode(mode), _types(std::move(types)) {}

    // Whether obj may go into the marked field: an event asset allowed by the mode (its exact
    // type is compared). A mode outside the enumeration throws ArgumentOutOfRangeException.
    bool IsValidObject(const engine::Object* obj) const;

private:
    Mode _mode = Mode::All;
    std::vector<std::type_index> _types;
};

} // namespace korvane::MVVM
