/*
 * Reads a provider's member through its stored reader; all three member kinds share that path, and
 * any other enum value throws.
 */
#include "korvane/Saving/AdaptedValueProviderAttribute.h"

namespace korvane::Saving {

engine::nrbf::Value AdaptedValueProviderAttribute::Read(AdaptableClass& instance) const {
    switch (_memberType) {
    case MemberType::Field:
    case MemberType::Method:
    case MemberType::Property:
        return _reader(instance);
    }
    throw engine::InvalidOperationException("Wrong member type");
}

} // namespace korvane::Saving
