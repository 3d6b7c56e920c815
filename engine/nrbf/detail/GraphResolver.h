#pragma once
// The second reading pass: links the parsed records into a Value tree, checking every reference
// (defined, of the kind its place needs, not part of a cycle), the nesting depth and the size of
// what is built.
#include "engine/nrbf/Value.h"
#include "engine/nrbf/detail/RecordGraph.h"

#include <cstddef>
#include <string>

namespace engine::nrbf::detail {

class GraphResolver {
public:
    // `budget` bounds the bytes of the decoded tree; the graph must outlive the resolver.
    GraphResolver(RecordGraph& graph, std::size_t budget, int maxDepth);
    Value ResolveRoot();

private:
    Object& Find(std::int32_t id, std::size_t referenceOffset);
    Value ObjectValue(std::int32_t id, std::size_t referenceOffset, int depth);
    Value SlotValue(const Slot& slot, int depth);
    Value ArrayValue(const Object& object, const ArrayObject& array, int depth);
    Value ClassValue(const Object& object, const ClassObject& instance, int depth);
    Value InstanceValue(const Object& object, const ClassObject& instance, int depth);
    EntryArray Entries(const Object& object, const ArrayObject& array, int depth);
    MemberSaveArray MemberSaves(const Object& object, const ArrayObject& array, int depth);
    template <class T> List<T> ListValue(const Object& object, const ClassObject& instance);
    std::vector<std::string> ListStrings(const Object& list, const ArrayObject& items,
                                         std::int32_t size);

    // The class instance an array element refers to, which must be of `type`.
    Object& Element(const Slot& slot, std::size_t index, const Object& array, KnownType type);
    const Slot& Member(const ClassObject& instance, std::size_t knownIndex) const;
    std::string StringMember(const Object& owner, const ClassObject& instance,
                             std::size_t knownIndex);
    template <class T>
    T PrimitiveMember(const Object& owner, const ClassObject& instance, std::size_t knownIndex);
    std::string Describe(const Object& object) const;
    std::string Describe(const Slot& slot);
    void Charge(std::size_t bytes, std::size_t offset);

    RecordGraph& _graph;
    std::size_t _budget;
    std::size_t _used = 0;
    int _maxDepth;
};

} // namespace engine::nrbf::detail
