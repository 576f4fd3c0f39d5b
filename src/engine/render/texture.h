#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/render/image.h"

namespace Tarvex::Engine {

struct TextureSettings {
    /// Linear filtering, or nearest pixel.
    bool smooth = true;
    /// Repeats outside [0, 1], or clamps to the edge.
    bool repeat = false;
    bool mipmaps = false;
};

/// An RGBA image on the GPU. Texture coordinates run from the lower left, so an Image's top row is at v = 1.
class Texture {
public:
    explicit Texture(const Image& image, TextureSettings settings = {});
    /// An empty texture to draw into.
    Texture(glm::ivec2 size, TextureSettings settings = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Load(const std::filesystem::path& png, TextureSettings settings = {});
    static std::shared_ptr<Texture> LoadSvg(const std::filesystem::path& svg, glm::ivec2 size,
                                            TextureSettings settings = {});
    /// One white pixel: what a material samples when it has no texture.
    static const std::shared_ptr<Texture>& White();

    /// Replaces the pixels; the image must be of the same size.
    void Update(const Image& image);
    /// Replaces the rows from `top` (counted from the top) down with `rows`, which must be as wide as the texture
    /// and fit in it.
    void UpdateRows(int top, const Image& rows);

    glm::ivec2 Size() const { return size_; }
    uint32_t Handle() const { return handle_; }

private:
    void Allocate(const uint8_t* pixels, TextureSettings settings);

    uint32_t handle_ = 0;
    uint64_t context_ = 0;
    glm::ivec2 size_{0};
};

/// Something to draw into instead of the window: a colour texture and a depth buffer.
class RenderTarget {
public:
    explicit RenderTarget(glm::ivec2 size, bool depth = true);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return color_->Size(); }
    const std::shared_ptr<Texture>& ColorTexture() const { return color_; }
    uint32_t Framebuffer() const { return framebuffer_; }
    /// Reads the pixels back, top row first.
    Image Capture() const;

private:
    std::shared_ptr<Texture> color_;
    uint32_t framebuffer_ = 0;
    uint32_t depth_ = 0;
    uint64_t context_ = 0;
};

}  // namespace Tarvex::Engine
