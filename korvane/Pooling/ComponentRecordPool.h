#pragma once
// A component pool that also lists the instances it has handed out, in hand-out order, so a
// screen can give all of them back at once (a paged list changing pages). ComponentRecordPool<>
// pools any component. Discarding it with instances still out is reported as an error.
#include "engine/core/Log.h"
#include "korvane/Pooling/ComponentPool.h"

#include <algorithm>
#include <vector>

namespace korvane::Pooling {

template <class T = engine::Component> class ComponentRecordPool : public ComponentPool<T> {
public:
    using ComponentPool<T>::ComponentPool;

    ~ComponentRecordPool() override {
        if (!_activeElements.empty())
            engine::Log::Error("Active elements in " + this->ToString() + " were not released!");
    }

    // The instances handed out and not given back, in hand-out order.
    const std::vector<T*>& ActiveElements() const { return _activeElements; }

    // Gives back every handed-out instance, in hand-out order, as Release does (hooks, reset, then
    // parked for reuse or destroyed beyond maxSize), and empties ActiveElements.
    void ReleaseAll() {
        std::vector<T*> out;
        out.swap(_activeElements);
        for (T* element : out) {
            if (this->IsLiveMember(element))
                this->Release(*element);
            else
                this->ForgetMember(element);
        }
        out.clear();
        if (_activeElements.empty()) _activeElements.swap(out); // keeps the room
    }

    // Destroys every handed-out instance (destroy steps), then every parked one.
    void Clear() override {
        std::vector<T*> out;
        out.swap(_activeElements);
        for (T* element : out) {
            if (this->IsLiveMember(element))
                this->DestroySteps(*element);
            else
                this->ForgetMember(element);
        }
        InstancePool<T>::Clear();
    }

protected:
    void OnGetObject(T& obj) override {
        _activeElements.push_back(&obj);
        ComponentPool<T>::OnGetObject(obj);
    }
    void OnReleaseObject(T& obj) override {
        Forget(&obj);
        ComponentPool<T>::OnReleaseObject(obj);
    }
    void DestroyObject(T& obj) override {
        Forget(&obj);
        ComponentPool<T>::DestroyObject(obj);
    }
    const char* PoolKind() const override { return "ComponentRecordPool"; }
    void OnInstanceLost(const T* element) override { Forget(element); } // by address only

private:
    void Forget(const T* obj) {
        auto found = std::find(_activeElements.begin(), _activeElements.end(), obj);
        if (found != _activeElements.end()) _activeElements.erase(found);
    }

    std::vector<T*> _activeElements;
};

} // namespace korvane::Pooling
