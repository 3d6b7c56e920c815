/*
 * Tests an object in two steps: it must be a DataModelEvent<>, and then the mode decides how its
 * presence in the type list counts.
 */
#include "korvane/MVVM/AcceptAllEventsAttribute.h"

#include "engine/core/Exception.h"
#include "korvane/MVVM/DataModelEvent.h"

#include <algorithm>
#include <string>

namespace korvane::MVVM {

bool AcceptAllEventsAttribute::IsValidObject(const engine::Object* obj) const {
    // The cast of a null pointer yields null, so null is refused even in mode All.
    if (!dynamic_cast<const DataModelEvent<>*>(obj)) return false;
    // typeid gives the dynamic type, so an event derived from a listed type does not count as
    // listed.
    const bool listed =
        std::find(_types.begin(), _types.end(), std::type_index(typeid(*obj))) != _types.end();
    switch (_mode) {
    case Mode::All:
        return true;
    case Mode::Whitelist:
        return listed;
    case Mode::Blacklist:
        return !listed;
    }
    throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid "
                                              "values. (Parameter '_mode') Actual value was " +
                                                  std::to_string(static_cast<std::int32_t>(_mode)) +
                                                  ".",
                                              "_mode");
}

} // namespace korvane::MVVM
