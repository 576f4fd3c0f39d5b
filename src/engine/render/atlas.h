#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace Tarvex::Engine {

/// Where one image lies in an atlas.
struct AtlasRegion {
    /// Texture coordinates, (0, 0) at the texture's lower left.
    Rect uv;
    /// In pixels; `origin` is the top-left pixel within the atlas image.
    glm::ivec2 origin{0};
    glm::ivec2 size{0};
};

struct AtlasEntry {
    std::string name;
    Image image;
};

/// Many images packed into one, in rows, each with a border that repeats its edge so that filtering never reads a
/// neighbour.
struct PackedAtlas {
    Image image;
    std::unordered_map<std::string, AtlasRegion> regions;
};

/// Throws RenderError when a name comes twice or the images cannot fit in the largest texture.
PackedAtlas PackAtlas(std::vector<AtlasEntry> entries, int padding = 2);

/// A packed atlas on the GPU: the interface draws many images with one texture, so they batch.
class Atlas {
public:
    explicit Atlas(PackedAtlas packed, TextureSettings settings = {});

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    /// Null when the atlas has no image of that name.
    const AtlasRegion* Find(std::string_view name) const;
    /// Throws RenderError naming the image.
    const AtlasRegion& operator[](std::string_view name) const;
    size_t Count() const { return regions_.size(); }

private:
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::string, AtlasRegion> regions_;
};

}  // namespace Tarvex::Engine
