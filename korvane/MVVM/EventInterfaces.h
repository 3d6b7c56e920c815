#pragma once
// The notification contract of data-model events (assets and references): Invoked for every
// raise, GenericInvoked with the argument for typed events, raised before Invoked.
#include "engine/core/Event.h"
#include "korvane/MVVM/Forward.h"

namespace korvane::MVVM {

template <> class IReadOnlyEvent<void> {
public:
    using VoidCallback = engine::Delegate<void()>;
    virtual ~IReadOnlyEvent() = default;
    virtual engine::Event<void()>& Invoked() = 0;
};

template <class T> class IReadOnlyEvent : public virtual IReadOnlyEvent<void> {
public:
    using GenericCallback = engine::Delegate<void(const T& invokeData)>;
    virtual engine::Event<void(const T&)>& GenericInvoked() = 0;
};

template <> class IDataModelEvent<void> : public virtual IReadOnlyEvent<void> {
public:
    virtual void Invoke() = 0;
};

template <class T> class IDataModelEvent : public virtual IDataModelEvent<void>,
                                           public virtual IReadOnlyEvent<T> {
public:
    using IDataModelEvent<void>::Invoke;
    virtual void Invoke(const T& invokeData) = 0;
};

} // namespace korvane::MVVM
