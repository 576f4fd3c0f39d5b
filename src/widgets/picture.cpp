/*
 * Puts pictures on UI images and switches their grey look. ShowPicture clears the holder before it
 * chooses between a sprite and a template child, so repeated calls replace the picture instead of
 * piling up. SetGray attaches or toggles GrayScaleEffect on the graphics, which then recolours
 * their vertices, and HasGray reads that same switch back.
 */
#include "widgets/picture.h"

#include "engine/core/content_node.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

namespace {
constexpr const char* kPictureChild = "Picture";
/// Grey is a little darker than the colour's luminance, so that a grey card reads as unavailable.
constexpr float kGrayDarkening = 0.85f;
}  // namespace

void ShowPicture(Engine::UiImage& image, const std::string& address) {
    Engine::Object& holder = image.object();
    // Counts down because destroying a child shifts those after it; the test before the decrement
    // ends the loop at 0 without wrapping.
    for (size_t i = holder.childCount(); i-- > 0;) {
        if (holder.child(i).name() == kPictureChild) DestroyNow(holder.child(i));
    }
    image.sprite.clear();
    // The image itself draws only a sprite; without one it would be a plain rectangle.
    image.color.a = 0;
    if (address.empty()) return;
    const Engine::UiSystem* ui = Engine::UiSystem::Of(image.runtime());
    if (ui && ui->FindSprite(address)) {
        image.sprite = address;
        image.color.a = 1;
        return;
    }
    try {
        Engine::Ref<Engine::Object> picture = image.runtime().templates().Instantiate(address, &holder);
        if (!picture) return;
        // The name is what lets the next ShowPicture find and remove this child.
        picture->SetName(kPictureChild);
        if (Engine::RectTransform* rect = picture->transform().rect()) {
            // Anchors at the parent's corners with no offset or extra size make the picture fill
            // the image and follow its size.
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->anchoredPosition = {0, 0};
            rect->sizeDelta = {0, 0};
        }
    } catch (const Engine::ContentError& error) {
        Engine::Log::Warning("no picture {}: {}", address, error.what());
    }
}

void GrayScaleEffect::ModifyMesh(Engine::UiMesh& mesh, const Engine::Rect& /*rect*/) {
    if (!enabled()) return;
    for (Engine::UiVertex& vertex : mesh.vertices) {
        Engine::Color& c = vertex.color;
        // Taken before the channels change, as all three need the same target. Pure red gives
        // 0.299 * 0.85, about 0.254: at EffectAmount 1 each channel becomes 0.254, at 0.5 the red
        // stops near 0.627 and the others near 0.127.
        const float luminance = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * kGrayDarkening;
        c.r += (luminance - c.r) * EffectAmount;
        c.g += (luminance - c.g) * EffectAmount;
        c.b += (luminance - c.b) * EffectAmount;
        c.a *= Opacity;
        // A picture loses its colours too, not only its tint.
        if (EffectAmount > 0) vertex.fill = Engine::UiFill::Greyscale;
    }
}

void SetGray(Engine::Object& root, bool gray) {
    // Inactive graphics are included, so parts shown later are already grey. Graphics added after
    // this call are not covered.
    for (Engine::Ref<Engine::Graphic>& graphic : root.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
        Engine::Object& holder = graphic->object();
        Engine::Ref<GrayScaleEffect> effect = holder.Get<GrayScaleEffect>();
        if (!effect && gray) effect = Engine::Ref<GrayScaleEffect>(&holder.Add<GrayScaleEffect>());
        // Taking the grey off disables the effect and keeps it for reuse; a graphic that never had
        // one gets none.
        if (effect) effect->SetEnabled(gray);
    }
}

bool HasGray(const Engine::Object& object) {
    const Engine::Ref<GrayScaleEffect> effect = object.Get<GrayScaleEffect>();
    return effect && effect->enabled();
}

}  // namespace Tarvex::Client
