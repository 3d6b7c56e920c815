#pragma once
// What a binder controls: a component holding references to members of its binder's model,
// told before and after binding re-points them to the binder's current model, so it can drop
// and renew its subscriptions.
#include "korvane/MVVM/BindingReference.h"

namespace korvane::MVVM {

class DataModelBinder;

class IDataModelBindable {
public:
    virtual ~IDataModelBindable() = default;

    // Also bind the fields its Reflect marks with BindMemberAttribute.
    virtual bool UseReflectionsBinding() const = 0;
    virtual DataModelBinder* Binder() const = 0;
    virtual void SetBinder(DataModelBinder* binder) = 0;
    virtual void BeforeModelBinded() = 0;
    // The references to re-point, in order.
    virtual MemberReferences GetUsedMembers() = 0;
    virtual void AfterModelBinded() = 0;
};

} // namespace korvane::MVVM
