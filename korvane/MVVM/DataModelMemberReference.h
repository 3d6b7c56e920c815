#pragma once
// The base of every serialisable reference to a member (properties, events, collections): a small
// field that points to a member asset and that binding re-points to the member of the same GUID
// in another model.
#include "engine/reflect/Reflector.h"

namespace korvane::MVVM {

class DataModelMember;

class DataModelMemberReference : public engine::Reflectable {
public:
    // The member pointed to, or nullptr.
    virtual DataModelMember* Reference() const = 0;
    // Points at the member; a member of the wrong kind empties the reference.
    virtual void SetReference(DataModelMember* member) = 0;
    bool HasReference() const { return Reference() != nullptr; }

    // Runs once the reference has been loaded (its target is known): typed references drop a
    // target of the wrong value type, with the error logged.
    virtual void OnAfterDeserialize() {}
};

} // namespace korvane::MVVM
