/*
 * Logs the error for a GUID hash the model does not have; the call only reports, and CacheMember
 * then goes on to set the reference.
 */
#include "korvane/MVVM/DataModelInterface.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

namespace korvane::MVVM {

void DataModelInterface::LogMissingMember(std::int32_t guidHash,
                                          const std::type_info& referenceType) {
    engine::Log::Error(
        fmt::format("<b>{0}</b>: Can't restore reference to member with guid hash {1} ({2})",
                    "DataModelInterface", guidHash, engine::QualifiedTypeName(referenceType)));
}

} // namespace korvane::MVVM
