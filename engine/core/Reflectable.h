#pragma once
// Anything that lists its editor-set fields to a Reflector: objects, nested records and the owned
// polymorphic parts of assets (such as the modules of a tween asset).

namespace engine {

class Reflector;

class Reflectable {
public:
    virtual ~Reflectable() = default;
    // Lists the editor-set fields, in their declared order. The one list drives loading, saving,
    // copying and inspecting, so every editor-set field must appear here exactly once.
    virtual void Reflect(Reflector& reflector) {}
};

} // namespace engine
