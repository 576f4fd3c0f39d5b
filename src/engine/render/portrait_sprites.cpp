/*
 * Reads a content file of named portraits, renders each one and registers it as a UI sprite under
 * its key. LoadPortraits checks the shared pixel size once, then for each entry has ReadShot fill
 * in the camera settings, collects the model names and passes both to RenderPortrait.
 * PortraitNames reads the same file for its keys alone and draws nothing.
 */
#include "engine/render/portrait_sprites.h"

#include <string>
#include <vector>

#include "engine/core/content_node.h"
#include "engine/render/graphics.h"
#include "engine/render/portrait.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
namespace {

/// The largest portrait side in pixels; more only costs memory.
constexpr int kLargestSide = 1024;

// Keys that are absent keep the defaults of PortraitShot. "model" is allowed here although
// LoadPortraits reads it, because both look at the same entry and an unlisted key would be
// refused.
PortraitShot ReadShot(const ContentNode& node, glm::ivec2 size) {
    node.AllowKeys({"model", "turn", "aim", "fill", "pitch", "scale"});
    PortraitShot shot;
    shot.size = size;
    if (const ContentNode* turn = node.Find("turn")) shot.turn = turn->AsFloat();
    if (const ContentNode* aim = node.Find("aim")) shot.aim = aim->AsFloat();
    if (const ContentNode* fill = node.Find("fill")) {
        shot.fill = fill->AsFloat();
        if (shot.fill <= 0 || shot.fill > 1) fill->Fail("fill is a share of the picture, above 0 and at most 1");
    }
    if (const ContentNode* pitch = node.Find("pitch")) {
        shot.pitch = pitch->AsFloat();
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(shot.pitch >= 0 && shot.pitch <= 90)) pitch->Fail("pitch is degrees down, from 0 to 90");
    }
    if (const ContentNode* scale = node.Find("scale")) {
        shot.scale = scale->AsFloat();
        if (!(shot.scale > 0 && shot.scale <= 100)) scale->Fail("scale is above 0 and at most 100");
    }
    return shot;
}

}  // namespace

std::vector<std::string> PortraitNames(const ContentSource& content, std::string_view address) {
    const ContentNode description = content.Read(address);
    description.AllowKeys({"size", "portraits"});
    std::vector<std::string> names;
    for (const ContentNode::Entry& entry : description["portraits"].Entries()) names.push_back(entry.key);
    return names;
}

size_t LoadPortraits(UiSystem& ui, Graphics& graphics, const ContentSource& content, std::string_view address) {
    const ContentNode description = content.Read(address);
    description.AllowKeys({"size", "portraits"});
    const ContentNode& sizeNode = description["size"];
    const Vec2 size = sizeNode.AsVec2();
    const auto fits = [](float side) { return side >= 1 && side <= static_cast<float>(kLargestSide); };  // not NaN
    if (!fits(size.x) || !fits(size.y)) {
        sizeNode.Fail(fmt::format("a portrait is 1 to {} pixels a side", kLargestSide));
    }
    // The range check came first, so a fraction is cut off without ever reaching 0: 256.7 becomes
    // 256, and 1 stays 1.
    const glm::ivec2 pixels(Truncate(size.x), Truncate(size.y));

    size_t made = 0;
    // Sprites are handed over one by one, so when an entry fails, those before it have already
    // been added.
    for (const auto& [name, entry] : description["portraits"].Entries()) {
        const PortraitShot shot = ReadShot(entry, pixels);
        const ContentNode& model = entry["model"];
        std::vector<std::string> models;
        if (model.IsList()) {
            for (const ContentNode& item : model.Items()) models.push_back(item.AsString());
            // Caught here so that the message names the portrait; RenderPortrait would throw
            // std::invalid_argument for an empty list, which the catch below does not handle.
            if (models.empty()) model.Fail(fmt::format("the portrait {} names no model", name));
        } else {
            models.push_back(model.AsString());
        }
        std::shared_ptr<Texture> texture;
        try {
            texture = std::make_shared<Texture>(RenderPortrait(graphics, models, shot));
        } catch (const ContentError& broken) {
            // Reports the failure at this entry's model and keeps the inner message, so both the
            // portrait and the trouble in its model can be found.
            model.Fail(fmt::format("the portrait {} cannot film its model: {}", name, broken.what()));
        }
        ui.AddSprite(name, {.frame = {.uv = {{0, 0}, {1, 1}}, .size = size}, .texture = std::move(texture)});
        ++made;
    }
    return made;
}

}  // namespace Tarvex::Engine
