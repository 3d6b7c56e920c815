/*
 * Maps an update moment to fixed text that callers need not free.
 */
#include "korvane/Tweening/UpdateType.h"

namespace korvane::Tweening {

const char* UpdateTypeName(UpdateType type) {
    switch (type) {
    case UpdateType::Frame:
        return "Frame";
    case UpdateType::FixedStep:
        return "FixedStep";
    case UpdateType::LateFrame:
        return "LateFrame";
    case UpdateType::Segmented:
        return "Segmented";
    }
    // Reached by a number outside the enum, such as a bad stored one.
    return "Unknown";
}

} // namespace korvane::Tweening
