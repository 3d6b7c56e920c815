#pragma once
// The GLSL 3.30 sources of the built-in shaders: one vertex stage and one fragment stage whose
// variants ("Lit", "Unlit", "Ground", "Rim", "Well", "Text") are chosen with defines. Vertex
// inputs: position 0, normal 1, texture coordinates 2, colour 3; every variant multiplies _Color by
// the vertex colour and by _MainTex, except "Text", which reads _MainTex's alpha as a distance.
#include <string>
#include <string_view>

namespace engine::gl {

extern const char* const kVertexSource;
// The fragment source for a built-in shader name; "Lit" for names it does not know.
std::string FragmentSource(std::string_view shader);

} // namespace engine::gl
