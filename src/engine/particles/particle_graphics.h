#pragma once

#include "engine/ui/graphic.h"

namespace Tarvex::Engine {

struct UiSprite;

/// Draws the ParticleSystem on the same object as part of its canvas, batched with its neighbours.
class UiParticles : public Graphic {
public:
    static void Describe(Schema<UiParticles>& s) { DescribeGraphic(s); }
    UiParticles() { raycastTarget = false; }
    Paint paint(float alpha) const override;

protected:
    void Fill(UiMesh& mesh, const Rect& rect, Color tint) override;
};

/// Draws the Trail on the same object as part of its canvas.
class UiTrail : public Graphic {
public:
    static void Describe(Schema<UiTrail>& s) { DescribeGraphic(s); }
    UiTrail() { raycastTarget = false; }
    Paint paint(float alpha) const override;

protected:
    void Fill(UiMesh& mesh, const Rect& rect, Color tint) override;
};

}  // namespace Tarvex::Engine
