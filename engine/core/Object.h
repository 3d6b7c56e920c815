#pragma once
// The base of everything the engine owns and others may refer to: scene objects, components and
// data assets. An object has a name, an instance id unique for the run, and a liveness token that
// Ref<T> watches, so that a reference to a destroyed object can tell it is gone.
#include "engine/core/Reflectable.h"

#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

class Object : public Reflectable {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }

    // "name (TypeName)", as the engine prints objects in messages.
    virtual std::string ToString() const;
    // The short name of the object's dynamic type ("Transform").
    std::string typeName() const;
    // The objects that a call naming this one may reach instead, in order (a scene object's
    // components); none by default.
    virtual std::size_t partCount() const { return 0; }
    virtual Object* PartAt(std::size_t index) const { return nullptr; }

    const std::shared_ptr<LifeToken>& Token() const { return _token; }

private:
    std::string _name;
    int _instanceId;
    std::shared_ptr<LifeToken> _token;
};

} // namespace engine
