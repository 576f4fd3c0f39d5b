/*
 * Turns image files and SVG text into the packed RGBA bytes of an Image, and writes such bytes out
 * as a PNG. LoadSvg reads the text and hands it to ParseSvg, which rasterises it at the size
 * asked; LoadImage leaves the decoding to the image library. Both routes end in FromSurface, which
 * copies the pixels out of the SDL surface and frees it, so an Image holds no SDL memory. Failures
 * of SDL and the image library are thrown as RenderError.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/math.h"
#include "engine/render/render_error.h"
#include "engine/render/svg_gradients.h"

namespace Tarvex::Engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Clamps before scaling, since a larger value would wrap round in the byte: 1.2 gives 255, where
// 306 would have become 50. Within the range, 0.2 gives 51.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255.f)); }

/// Copies any surface into an Image; takes ownership of `surface`.
Image FromSurface(SDL_Surface* loaded, std::string_view name) {
    // Owned before the checks, so that the throw after a failed conversion frees it too.
    SurfacePointer surface(loaded);
    if (!surface) throw RenderError(fmt::format("cannot read image {}: {}", name, SDL_GetError()));
    // RGBA32 means R, G, B, A in memory order on either endianness, which is how Image keeps its
    // bytes.
    SurfacePointer converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) throw RenderError(fmt::format("cannot convert image {}: {}", name, SDL_GetError()));

    Image image;
    image.width = converted->w;
    image.height = converted->h;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    // Copies row by row because a surface's pitch may be longer than width * 4, while Image rows
    // have no padding.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.Row(y), source + static_cast<ptrdiff_t>(y) * converted->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    return image;
}

/// Rasterises through the image library; null on failure, with SDL's error set.
SDL_Surface* RasteriseSvg(std::string_view svg, glm::ivec2 size) {
    // The stream reads the text in place, so `svg` must stay alive until the stream is closed.
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!stream) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, size.x, size.y);
    // The loader leaves the stream open, so it is closed here whether or not the drawing
    // succeeded.
    SDL_RWclose(stream);
    return surface;
}

}  // namespace

// A negative size becomes 0 and gives an empty image. The parameters hide the members in the body,
// so `this->` is needed to reach the clamped sizes.
Image::Image(int width, int height, Color fill) : width(std::max(width, 0)), height(std::max(height, 0)) {
    pixels.resize(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4);
    for (int y = 0; y < this->height; ++y) {
        for (int x = 0; x < this->width; ++x) Set(x, y, fill);
    }
}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range(fmt::format("pixel ({}, {}) is outside a {}x{} image", x, y, width, height));
    }
    const uint8_t* p = Row(y) + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::Set(int x, int y, Color color) {
    // A write outside the picture is dropped, where At throws, so a caller may draw over the edge.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = Row(y) + x * 4;
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(stride);
    // Swaps from both ends towards the middle: of 5 rows, 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), Row(top), stride);
        std::memcpy(Row(top), Row(bottom), stride);
        std::memcpy(Row(bottom), swap.data(), stride);
    }
}

Image LoadImage(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) throw RenderError(fmt::format("no image file {}", file.string()));
    return FromSurface(IMG_Load(file.c_str()), file.string());
}

Image ParseSvg(std::string_view text, glm::ivec2 size, std::string_view name) {
    if (size.x < 0 || size.y < 0) throw RenderError(fmt::format("SVG {} asked for a negative size", name));
    const std::string svg = BoundingBoxGradientsAsPercent(text);
    // With one zero the library derives that axis from the other; with two it takes the drawing's
    // own size. Neither case needs stretching.
    if (size.x == 0 || size.y == 0) return FromSurface(RasteriseSvg(svg, size), name);

    // The image library fits the drawing inside both sizes, keeping its aspect. Draw it at the larger of the two
    // scales instead, so that no axis is enlarged afterwards, then stretch it to exactly the size asked.
    SurfacePointer drawn(RasteriseSvg(svg, {size.x, 0}));
    // A 100x50 drawing asked for at 200x200 first comes out 200x100, which is too low, so it is
    // drawn again by height as 400x200 and then squeezed to 200x200.
    if (drawn && drawn->h < size.y) drawn.reset(RasteriseSvg(svg, {0, size.y}));
    if (!drawn) throw RenderError(fmt::format("cannot read image {}: {}", name, SDL_GetError()));
    // Released because FromSurface takes ownership; passing get() would free the surface twice.
    if (drawn->w == size.x && drawn->h == size.y) return FromSurface(drawn.release(), name);
    // The linear stretch needs both surfaces in one 32-bit format.
    SurfacePointer source(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePointer stretched(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!source || !stretched || SDL_SoftStretchLinear(source.get(), nullptr, stretched.get(), nullptr) != 0) {
        throw RenderError(fmt::format("cannot stretch SVG {} to {}x{}: {}", name, size.x, size.y, SDL_GetError()));
    }
    return FromSurface(stretched.release(), name);
}

Image LoadSvg(const std::filesystem::path& file, glm::ivec2 size) {
    const auto bytes = ReadFile(file);
    if (!bytes) throw RenderError(fmt::format("no SVG file {}", file.string()));
    return ParseSvg(*bytes, size, file.string());
}

void SavePng(const Image& image, const std::filesystem::path& file) {
    if (image.IsEmpty()) throw RenderError(fmt::format("cannot save an empty image as {}", file.string()));
    // The surface borrows the image's pixels without copying them, and freeing it leaves them
    // alone. The cast is there because SDL takes a non-const pointer.
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw RenderError(fmt::format("cannot save {}: {}", file.string(), SDL_GetError()));

    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // The suffix follows the whole name, as in shot.png.part, and keeps the partial file in the
    // target's folder, where a rename need not cross file systems.
    auto partial = file;
    partial += ".part";
    if (IMG_SavePNG(surface.get(), partial.c_str()) != 0) {
        throw RenderError(fmt::format("cannot save {}: {}", file.string(), SDL_GetError()));
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        throw RenderError(fmt::format("cannot save {}: {}", file.string(), error.message()));
    }
}

}  // namespace Tarvex::Engine
