#pragma once
// A lazily evaluated sequence written as a coroutine: each co_yield hands out one value, and the
// body runs only as far as the consumer pulls. Used where laziness is observable (an endless
// walk of a looping level graph, a count read again on every step).
#include <coroutine>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace engine {

template <class T> class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;

        Generator get_return_object() {
            return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class U> std::suspend_always yield_value(U&& value) {
            current.emplace(std::forward<U>(value));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
        const T& operator*() const { return *_handle.promise().current; }
        const T* operator->() const { return &*_handle.promise().current; }
        iterator& operator++() {
            _handle.resume();
            Rethrow();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) {
            return !it._handle || it._handle.done();
        }
        void Rethrow() const {
            if (_handle.done() && _handle.promise().error)
                std::rethrow_exception(_handle.promise().error);
        }

    private:
        std::coroutine_handle<promise_type> _handle;
    };

    Generator() = default;
    Generator(Generator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() {
        if (_handle) _handle.destroy();
    }

    // A generator is consumed once: begin() starts it.
    iterator begin() {
        if (!_handle) return iterator();
        _handle.resume();
        iterator it(_handle);
        it.Rethrow();
        return it;
    }
    std::default_sentinel_t end() const { return {}; }

private:
    explicit Generator(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

} // namespace engine
