/*
 * Gives each object its id and liveness token, and builds its printed name from the dynamic type.
 */
#include "engine/core/Object.h"

#include "engine/core/TypeName.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object()
    : _instanceId(nextInstanceId.fetch_add(1)),
      _token(std::make_shared<LifeToken>(LifeToken{this})) {}

// Refs may keep the token alive longer than the object; the null tells them it is gone.
Object::~Object() { _token->object = nullptr; }

std::string Object::typeName() const { return ShortTypeName(typeid(*this)); }

std::string Object::ToString() const { return _name + " (" + typeName() + ")"; }

} // namespace engine
