#pragma once
// The per-frame passes a component type takes part in. A pass walks only the components whose
// type overrides its callback, so thousands of marker components cost nothing per frame. The
// choice is made once per type, when it registers (ENGINE_REGISTER_TYPE reads
// Component::OverriddenCallbacks<T>()); a type that never registered takes part in every pass.
#include <concepts>
#include <cstdint>

namespace engine {

class Component;

enum class ComponentPass : std::uint8_t { FixedUpdate, Update, LateUpdate, GUI };
inline constexpr int kComponentPassCount = 4;

// One bit per ComponentPass.
using ComponentPassSet = std::uint32_t;
inline constexpr ComponentPassSet kAllComponentPasses = (1u << kComponentPassCount) - 1;

constexpr ComponentPassSet PassBit(ComponentPass pass) { return 1u << unsigned(pass); }

namespace detail {
// True only when T provably inherits Component's empty callback: a callback declared anywhere
// below Component (even protected or private, which makes &T::Callback unusable here) counts as
// overridden, so a doubt always keeps the component in the pass.
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::same_as<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::same_as<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::same_as<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsOnGUI = requires {
    requires std::same_as<decltype(&T::OnGUI), void (Component::*)()>;
};
} // namespace detail

template <class T> constexpr ComponentPassSet PassesOverriddenBy() {
    ComponentPassSet passes = 0;
    if (!detail::InheritsFixedUpdate<T>) passes |= PassBit(ComponentPass::FixedUpdate);
    if (!detail::InheritsUpdate<T>) passes |= PassBit(ComponentPass::Update);
    if (!detail::InheritsLateUpdate<T>) passes |= PassBit(ComponentPass::LateUpdate);
    if (!detail::InheritsOnGUI<T>) passes |= PassBit(ComponentPass::GUI);
    return passes;
}

} // namespace engine
