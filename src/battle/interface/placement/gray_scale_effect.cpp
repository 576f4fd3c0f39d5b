/*
 * Recolours the vertices of a UI mesh to darkened greys while the component is enabled, and leaves
 * the mesh untouched otherwise.
 */
#include "battle/interface/placement/gray_scale_effect.h"

#include "engine/ui/ui_mesh.h"

namespace Tarvex::Client {
namespace {

/// The eye's weights of red, green and blue.
constexpr float kRed = 0.299f, kGreen = 0.587f, kBlue = 0.114f;

// The weights add up to 1, so white at dim 0.7 becomes 0.7 grey; alpha is kept.
Engine::Color Gray(Engine::Color color, float dim) {
    const float luma = (color.r * kRed + color.g * kGreen + color.b * kBlue) * dim;
    return {luma, luma, luma, color.a};
}

}  // namespace

void GrayScaleEffect::ModifyMesh(Engine::UiMesh& mesh, const Rect&) {
    if (!enabled()) return;
    for (Engine::UiVertex& vertex : mesh.vertices) {
        vertex.color = Gray(vertex.color, dim);
        vertex.outline = Gray(vertex.outline, dim);
    }
}

}  // namespace Tarvex::Client
