#pragma once
// A handle through which binding reads and re-points one reference held by a user of a model:
// the reference of a member-reference field (DefualtReference), the property of a value provider
// (ValueProviderReference), or a stand-in for something that holds no reference
// (InvalidReference).
#include "korvane/MVVM/Forward.h"

namespace korvane::MVVM {

class DataModelMemberReference;

class IMemberReference {
public:
    virtual ~IMemberReference() = default;
    // Whether pointing to nothing is acceptable when the model is bound.
    virtual bool AllowNull() const = 0;
    virtual DataModelMember* Get() const = 0;
    virtual void Set(DataModelMember* member) = 0;
};

// Every operation throws InvalidOperationException "Invalid data model member reference exception".
class InvalidReference final : public IMemberReference {
public:
    bool AllowNull() const override;
    DataModelMember* Get() const override;
    void Set(DataModelMember* member) override;
};

// Over one member-reference field, which must outlive the handle.
class DefualtReference final : public IMemberReference {
public:
    explicit DefualtReference(DataModelMemberReference& reference) : _reference(&reference) {}
    bool AllowNull() const override { return false; }
    DataModelMember* Get() const override;
    void Set(DataModelMember* member) override;

private:
    DataModelMemberReference* _reference;
};

// Over a value provider's property reference, with the provider's mode captured when the handle
// is made: in value mode the provider needs no member and setting does nothing.
class ValueProviderReference final : public IMemberReference {
public:
    ValueProviderReference(Property<void>& property, bool inPropertyMode)
        : _property(&property), _inPropertyMode(inPropertyMode) {}
    bool AllowNull() const override { return !_inPropertyMode; }
    DataModelMember* Get() const override;
    void Set(DataModelMember* member) override;

private:
    Property<void>* _property;
    bool _inPropertyMode;
};

} // namespace korvane::MVVM
