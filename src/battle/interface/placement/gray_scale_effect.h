#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

/// Draws the graphics of its object in greys, darkened by `dim`, while enabled: the look of a card that cannot be
/// afforded.
class GrayScaleEffect : public Engine::Behaviour, public Engine::MeshModifier {
public:
    static void Describe(Engine::Schema<GrayScaleEffect>& s) { s.Field("dim", &GrayScaleEffect::dim); }
    void ModifyMesh(Engine::UiMesh& mesh, const Rect& rect) override;

    float dim = 0.7f;
};

}  // namespace Tarvex::Client
