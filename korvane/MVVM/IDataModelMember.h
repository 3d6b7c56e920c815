#pragma once
// What every data-model member offers to its model and to the saver: its identity and, for
// members that save, its state value.
#include <any>
#include <cstdint>
#include <string>

namespace korvane::MVVM {

class IDataModelMember {
public:
    virtual ~IDataModelMember() = default;

    virtual std::string GUID() const = 0;
    virtual std::int32_t GUIDHash() const = 0;
    // Whether the member contributes to its model's state.
    virtual bool SaveState() const = 0;
    virtual std::any State() const = 0;
    virtual void SetState(const std::any& value) = 0;
    // The value applied when saved data lacks the member.
    virtual std::any DefaultState() const = 0;
};

} // namespace korvane::MVVM
