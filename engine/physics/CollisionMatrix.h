#pragma once
// Which of the 32 layers collide with which: a symmetric 32 × 32 table of flags, everything
// colliding by default. The physics world filters pairs of colliders through it.
#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix {
public:
    CollisionMatrix() { _masks.fill(~0u); }

    // Layers outside 0..31 never collide.
    bool Collides(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return false;
        return (_masks[std::size_t(a)] >> b) & 1u;
    }
    // Throws ArgumentOutOfRangeException for a layer outside 0..31.
    void SetIgnored(int a, int b, bool ignore);
    // Bit b of mask a is set when layer a collides with layer b.
    std::uint32_t Mask(int layer) const { return _masks[std::size_t(layer & 31)]; }

    friend bool operator==(const CollisionMatrix&, const CollisionMatrix&) = default;

private:
    std::array<std::uint32_t, 32> _masks;
};

} // namespace engine
