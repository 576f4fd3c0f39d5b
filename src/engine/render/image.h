#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/color.h"

namespace Tarvex::Engine {

/// Pixels in memory: RGBA, 8 bits a channel, straight alpha, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    glm::ivec2 Size() const { return {width, height}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    /// (0, 0) is the top-left pixel.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4; }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4; }
    void FlipRows();
};

/// Decodes a PNG (or any raster format that the image library reads). Throws RenderError naming the file.
Image LoadImage(const std::filesystem::path& file);
/// Rasterises an SVG at `size` pixels; a zero in either axis keeps the drawing's aspect. Throws RenderError.
Image LoadSvg(const std::filesystem::path& file, glm::ivec2 size);
/// The same from text in memory; `name` appears in errors.
Image ParseSvg(std::string_view svg, glm::ivec2 size, std::string_view name);
/// Writes beside the file and renames. Throws RenderError.
void SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace Tarvex::Engine
