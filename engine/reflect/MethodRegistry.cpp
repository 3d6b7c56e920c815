/*
 * Keeps the methods that data can call by name in one process-wide store. Instance methods are
 * grouped by name and chosen by testing the target, while static methods sit in a single list
 * searched in registration order. Nothing is ever removed, and each entry has its own allocation,
 * so pointers handed out stay valid as the lists grow.
 */
#include "engine/reflect/MethodRegistry.h"

#include <map>
#include <memory>

namespace engine {

namespace {

struct Methods {
    std::map<std::string, std::vector<std::unique_ptr<InstanceMethod>>, std::less<>> instance;
    std::vector<std::unique_ptr<StaticMethod>> statics;
};

// Built on first use, so registrations made by static initialisers in other source files work in
// whatever order those run.
Methods& TheMethods() {
    static Methods methods;
    return methods;
}

} // namespace

void MethodRegistry::Add(InstanceMethod method) {
    // The name is copied as the key here, before the next line moves the method away.
    auto& list = TheMethods().instance[method.name];
    list.push_back(std::make_unique<InstanceMethod>(std::move(method)));
}

const InstanceMethod* MethodRegistry::Find(const Object& target, std::string_view name) {
    auto& methods = TheMethods().instance;
    auto found = methods.find(name);
    if (found == methods.end()) return nullptr;
    // Registered methods of a base type dispatch virtually, so the first that accepts is right;
    // unrelated types sharing a method name are told apart by accepts().
    for (const auto& method : found->second)
        if (method->accepts(target)) return method.get();
    return nullptr;
}

void MethodRegistry::AddStatic(StaticMethod method) {
    TheMethods().statics.push_back(std::make_unique<StaticMethod>(std::move(method)));
}

const StaticMethod* MethodRegistry::FindStatic(std::string_view typeFullName,
                                               std::string_view library, std::string_view name) {
    // With an empty library, the earliest registered match of type and name wins.
    for (const auto& method : TheMethods().statics)
        if (method->typeFullName == typeFullName && method->name == name &&
            (library.empty() || method->libraryName == library))
            return method.get();
    return nullptr;
}

std::vector<const StaticMethod*> MethodRegistry::StaticMethods() {
    std::vector<const StaticMethod*> methods;
    for (const auto& method : TheMethods().statics) methods.push_back(method.get());
    return methods;
}

} // namespace engine
