/*
 * Finds a model's members by GUID hash, with the string and clone lookups both reduced to the hash
 * overload.
 */
#include "korvane/MVVM/MVVMExtensions.h"

namespace korvane::MVVM {

bool MVVMExtensions::TryGetMember(DataModel& model, std::string_view guid,
                                  DataModelMember*& member) {
    return TryGetMember(model, Core::GUIDField::StringToHash(guid), member);
}

bool MVVMExtensions::TryGetMember(DataModel& model, std::int32_t guidHash,
                                  DataModelMember*& member) {
    // The output is overwritten on failure too, so a caller's earlier pointer does not survive a
    // miss.
    member = model.MembersCache().Find(guidHash);
    return member != nullptr;
}

bool MVVMExtensions::TryGetClone(const DataModelMember& originalMember, DataModel& clonedModel,
                                 DataModelMember*& clonedMember) {
    return TryGetMember(clonedModel, originalMember.GUIDHash(), clonedMember);
}

} // namespace korvane::MVVM
