/*
 * Answers which shader names are built in and passes global values through to the current render
 * system, so no value is stored here. Writing goes through Current(), while reading goes through
 * CurrentOrNull() and so also works while there is no render system.
 */
#include "engine/render/Shader.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 6> kBuiltIn = {"Lit", "Unlit", "Ground",
                                                      "Rim", "Well",  "Text"};
} // namespace

bool Shader::IsBuiltIn(std::string_view name) {
    return std::ranges::find(kBuiltIn, name) != kBuiltIn.end();
}
std::span<const std::string_view> Shader::BuiltInNames() { return kBuiltIn; }

void Shader::SetGlobalFloat(int id, float value) {
    RenderSystem::Current().globals().SetFloat(id, value);
}
void Shader::SetGlobalVector(int id, Vector4 value) {
    RenderSystem::Current().globals().SetVector(id, value);
}

float Shader::GetGlobalFloat(int id) {
    // Stays 0 when there is no render system to ask.
    float value = 0;
    if (RenderSystem* system = RenderSystem::CurrentOrNull())
        system->globals().TryGetFloat(id, value);
    return value;
}

Vector4 Shader::GetGlobalVector(int id) {
    Vector4 value{0, 0, 0, 0};
    if (RenderSystem* system = RenderSystem::CurrentOrNull())
        system->globals().TryGetVector(id, value);
    return value;
}

} // namespace engine
