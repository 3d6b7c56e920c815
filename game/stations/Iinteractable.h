#pragma once
// The device of an accumulator station (a glove, a rocket): what fires once every slot is filled.
namespace game {

class Iinteractable {
public:
    virtual ~Iinteractable() = default;
    virtual void FinalInteraction() = 0;
};

} // namespace game
