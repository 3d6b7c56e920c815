#pragma once
// An optional value that may be declared with an incomplete T, so that the recursive save types
// can hold one (std::optional needs T complete where it is named). Copies copy the value.
#include <memory>
#include <optional>

namespace engine::nrbf {

template <class T> class Nullable {
public:
    Nullable() = default;
    Nullable(std::nullopt_t) {}
    Nullable(T value) : _value(std::make_unique<T>(std::move(value))) {}
    Nullable(const Nullable& other) : _value(other ? std::make_unique<T>(*other) : nullptr) {}
    Nullable(Nullable&&) noexcept = default;
    Nullable& operator=(const Nullable& other) {
        if (this != &other) _value = other ? std::make_unique<T>(*other) : nullptr;
        return *this;
    }
    Nullable& operator=(Nullable&&) noexcept = default;
    ~Nullable() = default;

    bool has_value() const { return _value != nullptr; }
    explicit operator bool() const { return has_value(); }
    // Only on a Nullable that has a value.
    const T& operator*() const { return *_value; }
    T& operator*() { return *_value; }
    const T* operator->() const { return _value.get(); }
    T* operator->() { return _value.get(); }

    friend bool operator==(const Nullable& a, const Nullable& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }

private:
    std::unique_ptr<T> _value;
};

} // namespace engine::nrbf
