#pragma once

namespace korvane::Components {

// Content stores these numbers: never renumber. Opening a Main menu closes the other Main menus
// of its group; an Overlay opens over whatever is open.
enum class MenuType { Overlay = 0, Main = 1 };

} // namespace korvane::Components
