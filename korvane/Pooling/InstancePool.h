#pragma once
// A pool of clones of a template object: Get hands out the most recently parked instance (or a
// new clone), Release parks it again, or destroys it when maxSize instances are parked already.
// Elements that implement IPoolElement hear of each step while abstractionSupport is on.
//
// The pool knows every instance it made and whether it is parked, so giving back an object the
// pool did not make, or one that is parked already (with collectionCheck), is refused with an
// error and leaves the pool as it was. An instance destroyed behind the pool's back (its scene
// unloaded) is forgotten when the pool next meets it instead of being handed out.
//
// Steps, with the hooks run only for IPoolElement instances while abstractionSupport is on:
//   create:   CreateObject(); Pool = this, OnCreateInPool()
//   hand out: OnGetInPool(), then OnGetObject(obj)
//   give back: Pool = this, OnReleaseInPool(); OnReleaseObject(obj); park or destroy
//   destroy:  OnDestroyInPool(), then DestroyObject(obj)
#include "engine/assets/Instantiate.h"
#include "engine/core/Exception.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "korvane/Pooling/IPool.h"
#include "korvane/Pooling/IPoolElement.h"
#include "korvane/Pooling/InstanceState.h"
#include "korvane/Pooling/PoolConfig.h"
#include "korvane/Pooling/PooledScope.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvane::Pooling {

template <class T> class InstancePool : public IPool {
    static_assert(std::is_base_of_v<engine::Object, T>, "a pool holds engine objects");
    static_assert(!std::is_same_v<T, engine::Object>, "a pool holds objects of one kind");

public:
    using Scope = PooledScope<InstancePool, T>;

    // The template clones are made from.
    engine::Ref<T> objectSource;

    // Throws ArgumentException when the configuration has a negative capacity or maxSize.
    explicit InstancePool(T* source, PoolConfig config = PoolConfig::Default())
        : objectSource(source), _abstractionSupport(config.abstractionSupport),
          _maxSize(config.maxSize), _collectionCheck(config.collectionCheck) {
        config.Validate("the pool of " + SourceName());
        // No more room than the pool may ever fill, so a generous default costs nothing.
        _inactive.reserve(std::size_t(std::min(config.defaultCapacity, config.maxSize)));
    }
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;

    // Elements that outlive the pool must not give themselves back to it.
    ~InstancePool() override {
        for (auto& [key, record] : _records)
            if (record.hooks && record.element.IsAlive() && record.hooks->Pool() == this)
                record.hooks->SetPool(nullptr);
    }

    T& Get() {
        T* taken = nullptr;
        Record* record = nullptr;
        while (!taken && !_inactive.empty()) {
            T* top = _inactive.back();
            _inactive.pop_back();
            auto found = _records.find(top);
            if (found == _records.end()) continue; // destroyed by a Clear after being parked twice
            if (!found->second.element.IsAlive()) {
                Lose(found);
                continue;
            }
            found->second.parked = false;
            taken = top;
            record = &found->second;
        }
        if (!taken) {
            taken = &CreateObject();
            IPoolElement* hooks =
                _abstractionSupport ? dynamic_cast<IPoolElement*>(taken) : nullptr;
            record = &_records
                          .insert_or_assign(taken, Record{engine::Ref<T>(taken), hooks,
                                                          MakeInstanceState(*taken), false})
                          .first->second;
            if (hooks) {
                hooks->SetPool(this);
                hooks->OnCreateInPool();
            }
        }
        if (record->hooks) record->hooks->OnGetInPool();
        InstanceState* outer = std::exchange(_stepState, record->state.get());
        OnGetObject(*taken);
        _stepState = outer;
        return *taken;
    }

    // Hands out an element into v and gives it back when the returned scope ends.
    [[nodiscard]] Scope Get(T*& v) {
        v = &Get();
        return Scope(*this, *v);
    }

    // Throws ArgumentException for an object this pool did not make (the pool is unchanged) and,
    // with collectionCheck, InvalidOperationException for one that is parked already.
    void Release(T& element) {
        Record& record = MemberRecord(element);
        if (record.parked && _collectionCheck)
            throw engine::InvalidOperationException(
                fmt::format("{0} was given back to {1} twice: it is parked already.",
                            element.ToString(), ToString()));
        if (record.hooks) {
            record.hooks->SetPool(this);
            record.hooks->OnReleaseInPool();
        }
        InstanceState* outer = std::exchange(_stepState, record.state.get());
        OnReleaseObject(element);
        _stepState = outer;
        if (int(_inactive.size()) < _maxSize) {
            _inactive.push_back(&element);
            record.parked = true;
        } else {
            DestroySteps(element);
        }
    }
    // Gives back each element in order.
    void Release(std::span<T* const> elements) {
        for (T* element : elements) {
            if (!element)
                throw engine::ArgumentNullException(
                    "A null element cannot be given back to " + ToString() + ".", "elements");
            Release(*element);
        }
    }
    void Release(engine::Object& obj) override {
        auto* element = dynamic_cast<T*>(&obj);
        if (!element)
            throw engine::ArgumentException(
                fmt::format("{0} cannot be given back to {1}: it is not a {2}.", obj.ToString(),
                            ToString(), engine::ShortTypeName<T>()),
                "obj");
        Release(*element);
    }

    // Destroys every parked instance (destroy steps) and empties the store.
    virtual void Clear() {
        std::vector<T*> parked;
        parked.swap(_inactive);
        for (T* element : parked) {
            auto found = _records.find(element);
            if (found == _records.end()) continue; // parked twice, destroyed already
            if (!found->second.element.IsAlive()) {
                Lose(found);
                continue;
            }
            DestroySteps(*element);
        }
        parked.clear();
        _inactive.swap(parked); // keeps the reserved room
    }

    // Instances made and not destroyed, parked ones, and the difference.
    int CountAll() const { return int(_records.size()); }
    int CountInactive() const { return int(_inactive.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

    // "ComponentPool of Coin": how messages name the pool.
    std::string ToString() const { return std::string(PoolKind()) + " of " + SourceName(); }

protected:
    // Default: a clone of objectSource (a scene object or component, into the active scene).
    virtual T& CreateObject() {
        if constexpr (std::is_base_of_v<engine::Component, T> ||
                      std::is_same_v<engine::GameObject, T>) {
            return engine::Instantiate(*objectSource);
        } else {
            throw engine::NotSupportedException(ToString() + " cannot clone a " +
                                                engine::ShortTypeName<T>() + ".");
        }
    }
    virtual void OnGetObject(T& obj) {}
    virtual void OnReleaseObject(T& obj) {}
    // Default: destroys the engine object (a component alone, not its scene object).
    virtual void DestroyObject(T& obj) {
        if constexpr (std::is_base_of_v<engine::Component, T> ||
                      std::is_same_v<engine::GameObject, T>) {
            engine::Destroy(obj);
        } else {
            throw engine::NotSupportedException(ToString() + " cannot destroy a " +
                                                engine::ShortTypeName<T>() + ".");
        }
    }
    virtual const char* PoolKind() const { return "InstancePool"; }
    // An instance was found destroyed by someone else and is forgotten; only its address is left.
    virtual void OnInstanceLost(const T* element) {}
    // The state to keep with a new instance (none by default), and, inside OnGetObject and
    // OnReleaseObject when the pool runs them, the state of the instance they were given.
    virtual std::unique_ptr<InstanceState> MakeInstanceState(T& created) { return nullptr; }
    InstanceState* StepState() const { return _stepState; }

    // Whether element is a live instance this pool made; for walks over stored pointers, which
    // must not touch an instance that is gone.
    bool IsLiveMember(const T* element) const {
        auto found = _records.find(element);
        return found != _records.end() && found->second.element.IsAlive();
    }
    // Forgets an instance that was destroyed elsewhere.
    void ForgetMember(const T* element) {
        if (auto found = _records.find(element); found != _records.end()) Lose(found);
    }
    // The destroy steps; the instance is no longer the pool's afterwards.
    void DestroySteps(T& element) {
        auto found = _records.find(&element);
        if (found == _records.end()) return;
        IPoolElement* hooks = found->second.hooks;
        _records.erase(found);
        if (hooks) hooks->OnDestroyInPool();
        DestroyObject(element);
    }

private:
    struct Record {
        engine::Ref<T> element; // tells whether the instance still lives
        IPoolElement* hooks;    // the instance as an IPoolElement, when the hooks are on
        std::unique_ptr<InstanceState> state;
        bool parked;
    };

    using Records = std::unordered_map<const T*, Record>;

    void Lose(typename Records::iterator found) {
        const T* element = found->first;
        _records.erase(found);
        OnInstanceLost(element);
    }

    std::string SourceName() const {
        if (T* source = objectSource.Get()) return source->name();
        return engine::ShortTypeName<T>();
    }

    Record& MemberRecord(T& element) {
        auto found = _records.find(&element);
        if (found != _records.end() && found->second.element.IsAlive()) return found->second;
        if (found != _records.end()) {
            // Only the address is left of an instance destroyed elsewhere: don't touch it.
            Lose(found);
            throw engine::ArgumentException(
                "An instance that was destroyed cannot be given back to " + ToString() + ".",
                "element");
        }
        throw engine::ArgumentException(
            fmt::format("{0} does not belong to {1}: a pool takes back only what it handed out.",
                        element.ToString(), ToString()),
            "element");
    }

    std::vector<T*> _inactive; // last in, first out: the warmest instance goes out first
    Records _records;
    InstanceState* _stepState = nullptr;
    bool _abstractionSupport;
    int _maxSize;
    bool _collectionCheck;
};

} // namespace korvane::Pooling
