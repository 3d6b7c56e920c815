#pragma once
// An editor-bound event list: persistent calls loaded from data (a target object, the name of a
// registered method and its argument) followed by listeners added at run time. Invoking calls the
// persistent calls in order, then the listeners. A call whose target is gone is skipped; a method
// name that is not registered for the target is logged as an error and skipped.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    // The argument for the method's parameter kind; "dynamic" hands over the event's own argument.
    bool dynamic = false;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<Object> objectArgument;

    void Reflect(Reflector& r);
    // The stored argument for a method taking that kind.
    CallArgument StoredArgument(ArgumentKind kind) const;
};

class EventListBase {
public:
    std::vector<PersistentCall> calls;

    void Reflect(Reflector& r) { r.Field("calls", calls); }
    std::size_t GetPersistentEventCount() const { return calls.size(); }

protected:
    // Runs the persistent calls; eventArgument is empty for lists without an argument.
    void InvokePersistent(const CallArgument* eventArgument) const;
};

template <class... Args> class EventList : public EventListBase {
    static_assert(sizeof...(Args) <= 1, "event lists carry at most one argument");

public:
    void AddListener(typename Event<void(Args...)>::Callback listener) { _listeners.Add(listener); }
    void RemoveListener(const typename Event<void(Args...)>::Callback& listener) {
        _listeners.Remove(listener);
    }
    void RemoveAllListeners() { _listeners.Clear(); }

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistent(nullptr);
        } else {
            CallArgument argument = ToCallArgument(args...);
            InvokePersistent(&argument);
        }
        _listeners.Invoke(args...);
    }

private:
    template <class A> static CallArgument ToCallArgument(A&& value) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Plain, bool>)
            return value;
        else if constexpr (std::is_integral_v<Plain> || std::is_enum_v<Plain>)
            return static_cast<int>(value);
        else if constexpr (std::is_floating_point_v<Plain>)
            return static_cast<float>(value);
        else if constexpr (std::is_convertible_v<Plain, std::string>)
            return std::string(value);
        else if constexpr (std::is_pointer_v<Plain> &&
                           std::is_base_of_v<Object, std::remove_pointer_t<Plain>>)
            return static_cast<Object*>(value);
        else if constexpr (std::is_base_of_v<Object, Plain>)
            return const_cast<Object*>(static_cast<const Object*>(&value));
        else
            return std::monostate{}; // only run-time listeners can receive other argument types
    }

    Event<void(Args...)> _listeners;
};

} // namespace engine
