#pragma once
// The procedural shapes content can name (see ProceduralShape.h). Lengths are in the object's
// units; segments count the steps once around, and the round ones are revolved about y.
#include "engine/geometry/ProceduralShape.h"

namespace engine {

// Upright, from -height/2 to height/2. A bevel rounds the rims with a quarter circle of that
// radius in bevelSegments steps; caps close the ends (without them it is an open tube).
class CylinderShape final : public ProceduralShape {
public:
    float radius = 0.5f;
    float height = 1;
    int segments = 24;
    float bevel = 0;
    int bevelSegments = 3;
    bool caps = true;

    std::optional<ShapeProblem> FindProblem() const override;
    std::unique_ptr<Mesh> Build() const override;
    void Reflect(Reflector& r) override;
};

// Upright, its base of radius at -height/2 and its top (a point, or a disc of topRadius) at
// height/2; a cap closes the base (and a flat top).
class ConeShape final : public ProceduralShape {
public:
    float radius = 0.5f;
    float topRadius = 0;
    float height = 1;
    int segments = 24;
    bool cap = true;

    std::optional<ShapeProblem> FindProblem() const override;
    std::unique_ptr<Mesh> Build() const override;
    void Reflect(Reflector& r) override;
};

// A ring lying in the xz plane: radius to the middle of the tube, tube its thickness's radius;
// segments around the ring, sides around the tube.
class TorusShape final : public ProceduralShape {
public:
    float radius = 0.5f;
    float tube = 0.15f;
    int segments = 32;
    int sides = 12;

    std::optional<ShapeProblem> FindProblem() const override;
    std::unique_ptr<Mesh> Build() const override;
    void Reflect(Reflector& r) override;
};

// A box of size whose edges and corners are rounded with radius, in segments steps per quarter
// turn; each face shows the whole texture upright, like the cube's.
class RoundedBoxShape final : public ProceduralShape {
public:
    Vector3 size{1, 1, 1};
    float radius = 0.1f;
    int segments = 3;

    std::optional<ShapeProblem> FindProblem() const override;
    std::unique_ptr<Mesh> Build() const override;
    void Reflect(Reflector& r) override;
};

// A round arrow pointing along +z (forward), from -length/2 to length/2: a shaft and a cone head
// headLength long.
class ArrowShape final : public ProceduralShape {
public:
    float length = 1;
    float shaftRadius = 0.08f;
    float headRadius = 0.2f;
    float headLength = 0.35f;
    int segments = 16;

    std::optional<ShapeProblem> FindProblem() const override;
    std::unique_ptr<Mesh> Build() const override;
    void Reflect(Reflector& r) override;
};

} // namespace engine
