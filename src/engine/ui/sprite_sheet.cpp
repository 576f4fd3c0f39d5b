/*
 * Turns a sheet asset into named sprites that share one atlas texture. Loading goes over the
 * entries twice: the first pass decodes the pictures and collects borders, then all pictures are
 * packed together, and the second pass finds each packed region by name and registers its frame.
 * Registration starts only once decoding and packing have succeeded, so a mistake found in those
 * steps adds no sprite to the UI.
 */
#include "engine/ui/sprite_sheet.h"

#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/render/render_error.h"
#include "engine/scene/catalogue.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {

std::vector<std::string> SpriteSheetNames(const ContentSource& content, std::string_view address) {
    const ContentNode sheet = content.Read(address);
    sheet.AllowKeys({"sprites"});
    std::vector<std::string> names;
    for (const ContentNode::Entry& entry : sheet["sprites"].Entries()) names.push_back(entry.key);
    return names;
}

void LoadSpriteSheet(UiSystem& ui, const Catalogue& catalogue, std::string_view address) {
    const ContentNode sheet = catalogue.Read(address);
    sheet.AllowKeys({"sprites"});
    std::vector<AtlasEntry> entries;
    // Borders wait here under the sprite's name, since an atlas entry carries just a name and a
    // picture.
    std::unordered_map<std::string, Vec4> borders;
    for (const ContentNode::Entry& entry : sheet["sprites"].Entries()) {
        const ContentNode& sprite = entry.value;
        sprite.AllowKeys({"file", "size", "border"});
        const std::filesystem::path file = catalogue.PathOf(sprite["file"].AsString());
        Engine::Image picture;
        try {
            if (file.extension() == ".svg") {
                const Vec2 size = sprite["size"].AsVec2();
                // Negating the whole test also rejects NaN, for which each of these comparisons is
                // false.
                if (!(size.x >= 1 && size.y >= 1 && size.x <= 4096 && size.y <= 4096))
                    sprite["size"].Fail("a size from 1 to 4096 pixels");
                picture = LoadSvg(file, {RoundToInt(size.x), RoundToInt(size.y)});
            } else {
                picture = LoadImage(file);
            }
        } catch (const RenderError& error) {
            sprite["file"].Fail(error.what());
        }
        if (const ContentNode* border = sprite.Find("border")) borders[entry.key] = border->AsVec4();
        entries.push_back({entry.key, std::move(picture)});
    }
    PackedAtlas packed;
    try {
        packed = PackAtlas(std::move(entries));
    } catch (const RenderError& error) {
        sheet.Fail(error.what());
    }
    const Atlas atlas(std::move(packed));
    for (const ContentNode::Entry& entry : sheet["sprites"].Entries()) {
        const AtlasRegion& region = atlas[entry.key];
        SpriteFrame frame{.uv = region.uv, .size = Vec2(region.size)};
        // A sprite without a border keeps the frame's default one.
        if (const auto border = borders.find(entry.key); border != borders.end()) frame.border = border->second;
        ui.AddSprite(entry.key, {frame, atlas.GetTexture()});
    }
}

}  // namespace Tarvex::Engine
