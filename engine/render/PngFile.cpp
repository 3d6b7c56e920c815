/*
 * Moves images between memory and PNG files through stb, as tightly packed rows of four 8-bit
 * channels, and throws IOException on failure.
 */
#include "engine/render/PngFile.h"

#include "engine/core/Exception.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstring>

namespace engine {

void WritePng(const std::filesystem::path& file, const Image& image) {
    // The writer trusts the dimensions, so the buffer must match them: 2 x 3 pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        throw IOException("Cannot write \"" + file.string() +
                          "\": the image is empty or its size is wrong.");
    if (file.has_parent_path()) {
        // A directory that could not be made is not reported here, because the write below then
        // fails and throws.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4))
        throw IOException("Cannot write the PNG file \"" + file.string() + "\".");
}

Image ReadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels expands grey or RGB files to RGBA, whatever count the file itself has.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) throw IOException("Cannot read the PNG file \"" + file.string() + "\".");
    Image image{width, height,
                std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

} // namespace engine
