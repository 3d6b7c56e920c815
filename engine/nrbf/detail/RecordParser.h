#pragma once
// The first reading pass: checks the record stream of a save file and collects its objects.
// Type names are resolved here (through the binder), so an unknown type fails at its record.
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/detail/ByteReader.h"
#include "engine/nrbf/detail/RecordGraph.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::nrbf::detail {

class RecordParser {
public:
    RecordParser(std::span<const std::byte> data, const ReadOptions& options);
    RecordGraph Parse();

private:
    void ParseHeader();
    void ParseLibrary();
    std::int32_t ParseObject(RecordType type, std::size_t offset, int depth);
    void ParseClass(RecordType type, std::size_t offset, int depth, Object& object,
                    std::int32_t& id);
    // The metadata of a class record: its type, resolved and checked against the known members.
    std::size_t ParseLayout(RecordType type, std::size_t offset);
    void ParseArray(RecordType type, std::size_t offset, int depth, Object& object,
                    std::int32_t& id);
    void ParseArrayElements(ArrayObject& array, int depth);
    Slot ParseSlot(int depth, bool inArray);
    PrimitiveValue ParsePrimitive(PrimitiveType type, std::string_view what);
    PrimitiveType ParsePrimitiveType(std::string_view what);
    struct ResolvedType {
        std::optional<KnownType> known;
        const ClassDeclaration* declared = nullptr;
    };
    ResolvedType ResolveType(const TypeName& stored, std::size_t offset, std::string_view where);
    void MatchKnownMembers(ClassLayout& layout, const std::vector<std::string>& names, bool typed,
                           std::size_t offset);
    void MatchDeclaredMembers(ClassLayout& layout, const std::vector<std::string>& names,
                              bool typed, std::size_t offset);
    // The name of library `id`; `user()` says what names it, for the error message.
    template <class Describe> const std::string& Library(std::int32_t id, Describe user);
    std::int32_t ObjectId(std::string_view what);
    void Add(std::int32_t id, Object object);

    ByteReader _in;
    const ReadOptions& _options;
    RecordGraph _graph;
    std::map<std::int32_t, std::string> _libraries;
    std::map<std::int32_t, std::size_t> _layoutOfObject; // metadata a ClassWithId may reuse
};

} // namespace engine::nrbf::detail
