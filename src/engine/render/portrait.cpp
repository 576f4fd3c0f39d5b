/*
 * Draws models at rest into an off-screen target and returns the picture. RenderPortrait gathers
 * meshes, rest poses and the bounds of all the models as turned and scaled, and PortraitCamera
 * derives from those bounds how far back to stand.
 */
#include "engine/render/portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"

namespace Tarvex::Engine {

CameraView PortraitCamera(const Bounds& bounds, const PortraitShot& shot) {
    CameraView camera;
    camera.rotation = FromEuler({shot.pitch, 0, 0});
    camera.fieldOfView = PortraitShot::kFieldOfView;
    camera.clear = ClearMode::ColorAndDepth;
    camera.clearColor = Color::Clear();

    const Vec3 size = bounds.max - bounds.min;
    const float aspect = static_cast<float>(shot.size.x) / static_cast<float>(std::max(shot.size.y, 1));
    // The height seen at distance d is 2 d tan(fov / 2); the width that times the aspect.
    const float seenPerUnit = 2 * std::tan(glm::radians(PortraitShot::kFieldOfView) / 2);
    const float fill = std::clamp(shot.fill, 0.1f, 1.f);
    // The seen height grows with distance at about 0.389 per unit for 22 degrees. A figure 2 high
    // at fill 0.85 needs 2 / (0.85 * 0.389), about 6.05; one 1 high would need 3.03 and is held at
    // 5, so it fills less.
    const float forHeight = size.y / (fill * seenPerUnit);
    const float forWidth = std::max(size.x, size.z) / (fill * seenPerUnit * aspect);
    const float distance = std::clamp(std::max(forHeight, forWidth), PortraitShot::kNearest, PortraitShot::kFarthest);

    const Vec3 target{bounds.Centre().x, bounds.min.y + shot.aim * size.y, bounds.Centre().z};
    // Forward follows from the rotation, which must be set before this.
    camera.position = target - camera.Forward() * distance;
    return camera;
}

Image RenderPortrait(Graphics& graphics, std::span<const std::string> models, const PortraitShot& shot) {
    if (models.empty()) throw std::invalid_argument("a portrait needs a model");
    const Mat4 turn = ComposeTransform(Vec3(0), {0, shot.turn, 0}, Vec3(shot.scale));
    // The meshes and poses live in the library and here until the list is drawn.
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::vector<Mat4>> poses;
    // The bounds of the figure as it is filmed: at rest, turned.
    Bounds bounds{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (const std::string& model : models) {
        const ModelData& data = graphics.models().Data(model, shot.team);
        meshes.push_back(graphics.models().GetMesh(model, shot.team));
        poses.push_back(data.RestPose());
        for (const Vertex& vertex : data.mesh.vertices) {
            // Right to left: from joint frame to rest placement, then the portrait's turn and
            // scale, the same matrices the draw list receives below.
            const Vec3 at = Vec3(turn * poses.back()[static_cast<size_t>(vertex.joint)] * Vec4(vertex.position, 1));
            bounds.min = glm::min(bounds.min, at);
            bounds.max = glm::max(bounds.max, at);
        }
    }

    DrawList list;
    for (size_t i = 0; i < meshes.size(); ++i) list.Add(*meshes[i], *graphics.SharedMaterial("lit"), turn, poses[i]);
    RenderTarget target(shot.size);
    graphics.renderer().Render(list, PortraitCamera(bounds, shot), &target);
    return target.Capture();
}

Image RenderPortrait(Graphics& graphics, const std::string& model, const PortraitShot& shot) {
    // The span views the caller's string, which outlives this call.
    return RenderPortrait(graphics, std::span(&model, 1), shot);
}

}  // namespace Tarvex::Engine
