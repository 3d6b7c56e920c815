/*
 * Gathers a bindable's references by running its Reflect against a collecting probe, then
 * appending those it declares itself.
 */
#include "korvane/MVVM/BindingUtil.h"

#include "korvane/MVVM/BindMemberAttribute.h"
#include "korvane/MVVM/IDataModelBindable.h"

#include <iterator>

namespace korvane::MVVM {

MemberReferences BindingUtil::GetReflectionsReferences(engine::Reflectable& target) {
    BindMemberProbe probe;
    target.Reflect(probe);
    return std::move(probe.references);
}

MemberReferences BindingUtil::GetAllReferences(IDataModelBindable& bindable) {
    MemberReferences references;
    // A bindable that asks for reflection binding but is not Reflectable contributes its declared
    // members alone.
    if (bindable.UseReflectionsBinding())
        if (auto* reflectable = dynamic_cast<engine::Reflectable*>(&bindable))
            references = GetReflectionsReferences(*reflectable);
    MemberReferences used = bindable.GetUsedMembers();
    // Nothing is deduplicated: a reference both marked and declared appears twice.
    references.insert(references.end(), std::make_move_iterator(used.begin()),
                      std::make_move_iterator(used.end()));
    return references;
}

} // namespace korvane::MVVM
