/*
 * Converts registered adaptable objects to and from the class records a save holds. Both
 * directions look up the object's registered type, bind the fields its Reflect() lists to their
 * addresses, and copy values by field name. Reading runs in a fixed order, attribute values first
 * and stored members second, so that what the save holds wins. Create picks the type from the
 * stored names and hands a fresh object to FromSave, while Declaration describes a type's fields
 * without any save value.
 */
#include "korvane/Saving/AdaptableClass.h"

#include "engine/core/Exception.h"
#include "engine/core/TypeName.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Saving/AdaptableFields.h"
#include "korvane/Saving/AdaptedValueAttribute.h"
#include "korvane/Saving/AdaptedValueProviderAttribute.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

namespace korvane::Saving {

namespace {

using engine::nrbf::ClassInstance;
using engine::nrbf::Value;

// The display name the formatter stores for a library of this system.
std::string LibraryDisplayName(const std::string& library) {
    // A comma marks a name that already carries its qualifiers, so it passes unchanged; a bare
    // "game" gets the system's own qualifier appended.
    if (library.find(',') != std::string::npos) return library;
    return library + std::string(engine::nrbf::kOwnLibraryQualifier);
}

// Both library names are cut to their simple form because ToSave writes the qualified name while
// the registry may hold the bare one. The type name must match exactly.
bool SameClass(const engine::nrbf::TypeName& stored, const engine::TypeInfo& type) {
    return stored.type == type.fullName && engine::nrbf::SimpleLibraryName(stored.library) ==
                                               engine::nrbf::SimpleLibraryName(type.libraryName);
}

// Scans the registry and takes the first match; Create turns a nullptr into its exception.
const engine::TypeInfo* FindRegistered(const engine::nrbf::TypeName& stored) {
    for (const engine::TypeInfo* info : engine::TypeRegistry::All())
        if (SameClass(stored, *info)) return info;
    return nullptr;
}

// Sets a field, widening numbers as the runtime's field assignment does; a value the field cannot
// hold throws InvalidCastException with the message `failure` makes.
template <class Failure>
void SetConverted(const detail::BoundField& field, const Value& value, Failure failure) {
    // BoundField::Set needs a value of exactly the field's type, so conversion comes first: an
    // Int32 7 for an Int64 field becomes an Int64 7. The message is a callable, so it is formatted
    // only on failure.
    const std::optional<Value> converted = engine::nrbf::ConvertTo(value, field.type);
    if (!converted) throw engine::InvalidCastException(failure());
    field.Set(*converted);
}

// Sets a field from an attribute's or a provider's value.
void Assign(const detail::BoundField& field, const Value& value, const engine::TypeInfo& type,
            std::string_view source) {
    SetConverted(field, value, [&] {
        return fmt::format(
            "{} gives field \"{}\" of {} a {} value, which a field of type {} cannot hold", source,
            field.name, type.fullName, engine::nrbf::KindName(value.kind()),
            engine::nrbf::FieldTypeName(field.type));
    });
}

const detail::BoundField& Target(const std::vector<detail::BoundField>& fields,
                                 std::string_view name, const engine::TypeInfo& type,
                                 std::string_view source) {
    // A wrong name in an attribute throws, whereas FromSave skips a stored member whose name
    // matches no field.
    if (const detail::BoundField* field = detail::FindField(fields, name)) return *field;
    throw engine::InvalidOperationException(
        fmt::format("{} of {} names field \"{}\", which the class does not list in Reflect()",
                    source, type.fullName, name));
}

} // namespace

const engine::TypeInfo& AdaptableClass::RegisteredType() const {
    // typeid on the dereferenced object gives its most derived class, so each stored class needs
    // its own registration, not just its base.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(*this));
    if (!type)
        throw engine::InvalidOperationException(
            fmt::format("The adaptable class {} is not registered; register it with "
                        "ENGINE_REGISTER_TYPE and its full type name "
                        "and library",
                        engine::QualifiedTypeName(typeid(*this))));
    return *type;
}

engine::nrbf::Value AdaptableClass::ToSave() const {
    const engine::TypeInfo& type = RegisteredType();
    ClassInstance instance;
    // Declaration builds the name the same way; the two must stay alike so that records and
    // declarations agree.
    instance.type = {LibraryDisplayName(type.libraryName), type.fullName};
    // Binding only takes the fields' addresses; they are read, never written, here.
    for (const detail::BoundField& field :
         detail::BindFields(const_cast<AdaptableClass&>(*this), type.fullName))
        instance.members.push_back({field.name, field.type, field.Get()});
    return instance;
}

void AdaptableClass::OnDeserializing() {
    const engine::TypeInfo& type = RegisteredType();
    // Applies only the attributes. FromSave does not come through here but calls ApplyAttributes
    // with fields it has already bound, so Reflect() runs once per read.
    ApplyAttributes(type, detail::BindFields(*this, type.fullName));
}

void AdaptableClass::ApplyAttributes(const engine::TypeInfo& type,
                                     const std::vector<detail::BoundField>& fields) {
    // Goes from the class itself up through its bases, and a later assignment replaces an earlier
    // one to the same field. The fields are those of the whole object, so a base's attribute can
    // target any listed field.
    for (const engine::TypeInfo* declaring = &type; declaring; declaring = declaring->Base()) {
        for (const std::any& attribute : declaring->attributes) {
            // The pointer form of any_cast gives nullptr for another type, so unrelated metadata
            // in the list is passed over instead of throwing.
            if (const auto* adapted = std::any_cast<AdaptedValueAttribute>(&attribute)) {
                const std::string source = "AdaptedValueAttribute";
                Assign(Target(fields, adapted->fieldName(), type, source), adapted->value(), type,
                       source);
            } else if (const auto* provider =
                           std::any_cast<AdaptedValueProviderAttribute>(&attribute)) {
                const std::string source =
                    "AdaptedValueProviderAttribute \"" + provider->memberName() + "\"";
                const detail::BoundField& target =
                    Target(fields, provider->targetFieldName(), type, source);
                // The member is read now, from the partly prepared object. If
                // AdaptedValueAttribute("lives", 3) comes earlier in the list, a provider method
                // that uses lives sees 3.
                Assign(target, provider->Read(*this), type, source);
            }
        }
    }
}

void AdaptableClass::FromSave(const engine::nrbf::Value& value) {
    const engine::TypeInfo& type = RegisteredType();
    const auto* stored = value.GetOrNull<ClassInstance>();
    if (!stored)
        throw engine::InvalidCastException(fmt::format("Save value is {}, not the class {}",
                                                       engine::nrbf::KindName(value.kind()),
                                                       type.fullName));
    // Kind and class are checked before any field is touched, so a refused record leaves the
    // object as it was. A member that fails to convert throws later, when the attributes and the
    // members before it have already been set.
    if (!SameClass(stored->type, type))
        throw engine::InvalidCastException(
            fmt::format("Save value is the class {} from {}, not {} from {}", stored->type.type,
                        stored->type.library, type.fullName, type.libraryName));
    // One binding serves both steps; its addresses point into this object.
    const std::vector<detail::BoundField> fields = detail::BindFields(*this, type.fullName);
    ApplyAttributes(type, fields);
    for (const engine::nrbf::ClassMember& member : stored->members) {
        // Members this version of the class no longer lists are skipped, as the reader skips them.
        const detail::BoundField* field = detail::FindField(fields, member.name);
        if (!field) continue;
        // The standard formatter sets no field from a stored null, so it keeps its attribute value.
        if (member.value.IsNull()) continue;
        SetConverted(*field, member.value, [&] {
            return fmt::format(
                "Stored member \"{}\" of {} is {}, which a field of type {} cannot hold",
                member.name, type.fullName, engine::nrbf::KindName(member.value.kind()),
                engine::nrbf::FieldTypeName(field->type));
        });
    }
}

std::unique_ptr<AdaptableClass> AdaptableClass::Create(const engine::nrbf::Value& value) {
    const auto* stored = value.GetOrNull<ClassInstance>();
    if (!stored)
        throw engine::InvalidCastException(fmt::format("Save value is {}, not an adaptable class",
                                                       engine::nrbf::KindName(value.kind())));
    const engine::TypeInfo* type = FindRegistered(stored->type);
    // Abstract types are turned away here, before the factory is called.
    if (!type || !type->IsA(typeid(AdaptableClass)) || type->IsAbstract())
        throw engine::InvalidCastException(
            fmt::format("Save value is the class {} from {}, which is not a registered, "
                        "constructible adaptable class",
                        stored->type.type, stored->type.library));
    std::unique_ptr<engine::Reflectable> made = type->factory();
    // Ownership changes hands in two steps. After a successful cast both pointers hold the same
    // object until made releases it; after a failed one object is null and made still deletes the
    // instance when the exception unwinds.
    std::unique_ptr<AdaptableClass> object(dynamic_cast<AdaptableClass*>(made.get()));
    if (object)
        made.release();
    else
        throw engine::InvalidCastException(
            fmt::format("The registered type {} is not an AdaptableClass", type->fullName));
    // If this throws, the half-read object is destroyed and the caller receives nothing.
    object->FromSave(value);
    return object;
}

const engine::nrbf::ClassDeclaration* AdaptableClass::Declaration(const engine::TypeInfo& type) {
    if (!type.IsA(typeid(AdaptableClass)) || type.IsAbstract()) return nullptr;
    static std::mutex mutex;
    static std::map<const engine::TypeInfo*, std::unique_ptr<engine::nrbf::ClassDeclaration>>
        declarations;
    // Held while the factory and Reflect() run below, so neither may call Declaration: std::mutex
    // is not recursive.
    const std::lock_guard lock(mutex);
    // Adds an empty entry for a new type. It is filled only at the end, so after an exception or a
    // failed cast it stays empty and the next call tries again.
    auto& declaration = declarations[&type];
    if (!declaration) {
        // Reflect() needs an instance, so a temporary one is made to list the fields. Only names
        // and types are copied from it, as the addresses die with it.
        std::unique_ptr<engine::Reflectable> sample = type.factory();
        auto* object = dynamic_cast<AdaptableClass*>(sample.get());
        if (!object) return nullptr;
        auto made = std::make_unique<engine::nrbf::ClassDeclaration>();
        made->name = {LibraryDisplayName(type.libraryName), type.fullName};
        for (const detail::BoundField& field : detail::BindFields(*object, type.fullName))
            made->fields.push_back({field.name, field.type});
        declaration = std::move(made);
    }
    // Stays valid after the lock is released, since entries are never erased or replaced once
    // filled.
    return declaration.get();
}

} // namespace korvane::Saving

KORVANE_REGISTER_TYPE(korvane::Saving::AdaptableClass, void, Saving);
