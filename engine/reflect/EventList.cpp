/*
 * Looks up each persistent call's method by name at invoke time, first on the target and then on
 * its parts, and calls it with either the event's own argument or the one stored in the data.
 */
#include "engine/reflect/EventList.h"

#include "engine/core/Log.h"

namespace engine {

// The quoted names are the keys in the data: after a rename, content with the old key fails in
// JsonReader as "no such field".
void PersistentCall::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("method", method);
    r.Field("dynamic", dynamic);
    r.Field("bool", boolArgument);
    r.Field("int", intArgument);
    r.Field("float", floatArgument);
    r.Field("string", stringArgument);
    r.Field("object", objectArgument);
}

CallArgument PersistentCall::StoredArgument(ArgumentKind kind) const {
    switch (kind) {
    case ArgumentKind::Void:
        return std::monostate{};
    case ArgumentKind::Bool:
        return boolArgument;
    case ArgumentKind::Int:
        return intArgument;
    case ArgumentKind::Float:
        return floatArgument;
    case ArgumentKind::String:
        return stringArgument;
    case ArgumentKind::Object:
        return objectArgument.Get();
    }
    return std::monostate{};
}

void EventListBase::InvokePersistent(const CallArgument* eventArgument) const {
    for (const auto& call : calls) {
        Object* target = call.target.Get();
        if (!target) continue;
        const InstanceMethod* method = MethodRegistry::Find(*target, call.method);
        // A call authored on a scene object reaches the first of its components with the method.
        for (std::size_t part = 0; !method && part < target->partCount(); ++part) {
            Object* candidate = target->PartAt(part);
            if (!candidate) continue;
            method = MethodRegistry::Find(*candidate, call.method);
            // Changed only on a match, so the error below still names the object the call was
            // authored on.
            if (method) target = candidate;
        }
        if (!method) {
            Log::Error("Event list calls the method \"" + call.method + "\", which " +
                           target->ToString() + " does not have.",
                       target);
            continue;
        }
        // In a list without an argument eventArgument is null, so even a dynamic call falls back
        // to its stored argument.
        if (call.dynamic && eventArgument)
            method->call(*target, *eventArgument);
        else
            method->call(*target, call.StoredArgument(method->argument));
    }
}

} // namespace engine
