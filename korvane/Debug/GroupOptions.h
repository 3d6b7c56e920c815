#pragma once
// How a debug panel group lays out and looks; flags, combined with |.
namespace korvane::Debug {

enum class GroupOptions {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Expandable = 4,
    Borderless = 8,
};

constexpr GroupOptions operator|(GroupOptions a, GroupOptions b) {
    return static_cast<GroupOptions>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasOption(GroupOptions options, GroupOptions flag) {
    return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

} // namespace korvane::Debug
