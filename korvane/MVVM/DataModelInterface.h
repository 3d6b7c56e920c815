#pragma once
// The base of typed interfaces to one particular model, written for (or generated from) that
// model: a subclass declares one member reference per member (Property<int>, Event<>, ...) and
// points each at the model's member by its GUID hash, compiled in, in CacheMembers(). The
// references are renewed whenever the model is set and before the interface is written.
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/MVVMExtensions.h"

#include <cstdint>
#include <string>
#include <typeinfo>

namespace korvane::MVVM {

class DataModelInterface : public engine::Reflectable {
public:
    DataModelInterface() = default;

    DataModel* Model() const { return _model.Get(); }
    void SetModel(DataModel* model) {
        _model = model;
        CacheMembers();
    }

    virtual void OnBeforeSerialize() { CacheMembers(); }
    virtual void OnAfterDeserialize() {}
    // The asset GUID of the model the interface was written for (32 hexadecimal digits).
    virtual std::string GetSourceGUID() const = 0;
    virtual void CacheMembers() = 0;

    // Writing the interface renews its references first.
    void Reflect(engine::Reflector& r) override {
        if (!r.Reading()) OnBeforeSerialize();
        r.Field("_model", _model);
    }

protected:
    // Stores the model only: the subclass's constructor ends with CacheMembers(), since a base
    // constructor cannot reach the subclass's references.
    explicit DataModelInterface(DataModel* model) : _model(model) {}

    // Points the reference at the model's member with that GUID hash, or at nothing (without a
    // model, or logged when the model has no such member).
    template <class T> void CacheMember(T& reference, std::int32_t guidHash) {
        DataModelMember* member = nullptr;
        if (DataModel* model = _model.Get();
            model && !MVVMExtensions::TryGetMember(*model, guidHash, member))
            LogMissingMember(guidHash, typeid(T));
        reference.SetReference(member);
    }

private:
    static void LogMissingMember(std::int32_t guidHash, const std::type_info& referenceType);

    engine::Ref<DataModel> _model;
};

} // namespace korvane::MVVM
