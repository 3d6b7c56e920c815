#pragma once
// What every module pool reports, whatever its module type.
namespace korvane::Tweening {

class ITweenModulePool {
public:
    virtual ~ITweenModulePool() = default;
    // Instances made and not dropped.
    virtual int CountAll() const = 0;
    virtual int CountActive() const = 0;
    // Instances waiting in the pool.
    virtual int CountInactive() const = 0;
};

} // namespace korvane::Tweening
