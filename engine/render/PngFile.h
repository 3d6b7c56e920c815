#pragma once
// Writing and reading images as PNG files (screenshots, the visual tests' checks).
#include "engine/render/RenderBackend.h"

#include <filesystem>

namespace engine {

// Throws IOException naming the file when it cannot be written.
void WritePng(const std::filesystem::path& file, const Image& image);
// Throws IOException naming the file when it is missing or no image.
Image ReadPng(const std::filesystem::path& file);

} // namespace engine
