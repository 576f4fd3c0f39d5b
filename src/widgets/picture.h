#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

/// Shows the picture of `address` on `image`: a sprite of the UI's sheets when there is one by that name (a
/// rendered portrait, an icon), otherwise the interface template of that name (a kit icon such as "ui/coin"),
/// built as the image's only "Picture" child. An empty or unknown address clears the picture, with a warning for
/// an unknown one. The image's own alpha is 1 while it shows a sprite and 0 otherwise.
void ShowPicture(Engine::UiImage& image, const std::string& address);

/// Grey mode of the graphic on its object: its colours lose `EffectAmount` of their saturation and are darkened
/// a little, their alpha times `Opacity`. Enabled, it is the grey material of the interface.
class GrayScaleEffect : public Engine::Behaviour, public Engine::MeshModifier {
public:
    static void Describe(Engine::Schema<GrayScaleEffect>& s) {
        s.Field("EffectAmount", &GrayScaleEffect::EffectAmount);
        s.Field("Opacity", &GrayScaleEffect::Opacity);
    }
    void ModifyMesh(Engine::UiMesh& mesh, const Engine::Rect& rect) override;

    float EffectAmount = 1;
    float Opacity = 1;
};

/// Puts the grey material on every graphic of `root` and below (adding it where missing), or takes it off.
void SetGray(Engine::Object& root, bool gray);
/// Whether the graphic's object carries the grey material, switched on.
bool HasGray(const Engine::Object& object);

}  // namespace Tarvex::Client
