/*
 * Packs images into one power-of-two picture and looks their regions up by name. PackAtlas checks
 * the entries, sorts them by height and tries ever wider atlases until Shelves finds room, then
 * copies each image with Blit and records its region. Atlas uploads the result as a texture and
 * keeps the regions for lookup.
 */
#include "engine/render/atlas.h"

#include <bit>
#include <numeric>

#include "engine/render/render_error.h"

namespace Tarvex::Engine {
namespace {

// Limits both sides. Being a power of two itself, it still holds after a height that fits is
// rounded up.
constexpr int kLargestAtlas = 4096;

// 300 becomes 512, 256 stays, and zero or less becomes 1.
int NextPowerOfTwo(int value) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(value, 1)))); }

struct Placement {
    size_t entry;
    glm::ivec2 cell;  // the top-left of the padded cell
};

/// Rows left to right, top to bottom, tallest first. Empty when they do not fit `width`, `maxHeight`.
std::optional<std::vector<Placement>> Shelves(const std::vector<AtlasEntry>& entries, const std::vector<size_t>& order,
                                              int width, int padding, int& height) {
    std::vector<Placement> placements;
    glm::ivec2 cursor{0};
    int rowHeight = 0;
    for (const size_t index : order) {
        const glm::ivec2 cell = entries[index].image.Size() + 2 * padding;
        if (cell.x > width) return std::nullopt;
        // Starts a new row below the current one. The row's height was set by its first cell,
        // since the order is tallest first.
        if (cursor.x + cell.x > width) {
            cursor = {0, cursor.y + rowHeight};
            rowHeight = 0;
        }
        placements.push_back({index, cursor});
        cursor.x += cell.x;
        rowHeight = std::max(rowHeight, cell.y);
        if (cursor.y + rowHeight > kLargestAtlas) return std::nullopt;
    }
    height = cursor.y + rowHeight;
    return placements;
}

/// Copies `image` to `at` and repeats its outermost pixels `padding` times around it.
void Blit(Image& atlas, const Image& image, glm::ivec2 at, int padding) {
    for (int y = -padding; y < image.height + padding; ++y) {
        // Clamping sends border pixels to the nearest edge pixel, so row -2 copies row 0 and the
        // corners repeat the corner pixel.
        const int sourceY = std::clamp(y, 0, image.height - 1);
        for (int x = -padding; x < image.width + padding; ++x) {
            const int sourceX = std::clamp(x, 0, image.width - 1);
            const uint8_t* from = image.Row(sourceY) + sourceX * 4;
            std::memcpy(atlas.Row(at.y + y) + (at.x + x) * 4, from, 4);
        }
    }
}

}  // namespace

PackedAtlas PackAtlas(std::vector<AtlasEntry> entries, int padding) {
    padding = std::max(padding, 0);
    PackedAtlas packed;
    int64_t area = 0;
    int widest = 1;
    for (const AtlasEntry& entry : entries) {
        if (entry.image.IsEmpty()) throw RenderError(fmt::format("atlas image {} is empty", entry.name));
        if (packed.regions.contains(entry.name))
            throw RenderError(fmt::format("atlas image {} comes twice", entry.name));
        // Reserves the name so that a second entry with it is caught above; the real region is
        // filled in after packing.
        packed.regions.emplace(entry.name, AtlasRegion{});
        // Summed in 64 bits, as many large images could overflow an int.
        area += int64_t{entry.image.width + 2 * padding} * (entry.image.height + 2 * padding);
        widest = std::max(widest, entry.image.width + 2 * padding);
    }
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Equal heights fall back to the entry's index, so the same input gives the same layout every
    // time.
    std::ranges::sort(order, [&](size_t a, size_t b) {
        return std::pair(-entries[a].image.height, a) < std::pair(-entries[b].image.height, b);
    });

    // Starts near a square. Three 100x100 images with padding 2 make 104-pixel cells of 32448
    // pixels in total; the root is 180, so the width is 256. Two cells fit a row, the third starts
    // at y 104, and the used height of 208 also rounds up to 256.
    int width = NextPowerOfTwo(std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)))));
    std::optional<std::vector<Placement>> placements;
    int used = 0;
    for (; width <= kLargestAtlas; width *= 2) {
        placements = Shelves(entries, order, width, padding, used);
        if (placements) break;
    }
    if (!placements) {
        throw RenderError(
            fmt::format("{} atlas images do not fit in {}x{} pixels", entries.size(), kLargestAtlas, kLargestAtlas));
    }

    const int height = NextPowerOfTwo(used);
    packed.image = Image(width, height);
    for (const Placement& placement : *placements) {
        const AtlasEntry& entry = entries[placement.entry];
        // Regions describe the image without its border, so the origin skips the padding.
        const glm::ivec2 origin = placement.cell + padding;
        Blit(packed.image, entry.image, origin, padding);
        const Vec2 size(width, height);
        const Vec2 topLeft = Vec2(origin) / size;
        const Vec2 bottomRight = Vec2(origin + entry.image.Size()) / size;
        // Pixel rows count downwards but texture coordinates upwards, so top and bottom swap: rows
        // 2 to 102 of 256 become about 0.60 to 0.99.
        packed.regions[entry.name] = {
            {{topLeft.x, 1 - bottomRight.y}, {bottomRight.x, 1 - topLeft.y}}, origin, entry.image.Size()};
    }
    return packed;
}

Atlas::Atlas(PackedAtlas packed, TextureSettings settings)
    : texture_(std::make_shared<Texture>(packed.image, settings)), regions_(std::move(packed.regions)) {}

const AtlasRegion* Atlas::Find(std::string_view name) const {
    // The map is keyed by std::string with the default hash, so a lookup needs a string of its
    // own.
    const auto found = regions_.find(std::string(name));
    return found == regions_.end() ? nullptr : &found->second;
}

const AtlasRegion& Atlas::operator[](std::string_view name) const {
    const AtlasRegion* region = Find(name);
    if (!region) throw RenderError(fmt::format("the atlas has no image {}", name));
    return *region;
}

}  // namespace Tarvex::Engine
