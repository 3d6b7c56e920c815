#pragma once
// The GLSL 3.30 sources of the built-in shaders: one vertex stage and one fragment stage whose
// variants ("Lit", "Unlit", "Ground", "Rim") are chosen with defines.
#include <string>
#include <string_view>

namespace engine::gl {

extern const char* const kVertexSource;
// The fragment source for a built-in shader name; "Lit" for names it does not know.
std::string FragmentSource(std::string_view shader);

} // namespace engine::gl
