/*
 * Gathers the particle systems and trails of all scenes into a draw list, once per Collect. Each
 * owner has a Drawn entry that keeps its mesh and material from frame to frame, and Slot finds or
 * rebuilds it. The triangles are built afresh each time and loaded into the kept mesh.
 */
#include "engine/particles/particle_drawer.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/particles/particle_sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_library.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

// Held through a unique_ptr, so references to its mesh and material stay valid while drawn_ grows
// within one Collect.
struct ParticleDrawer::Drawn {
    Ref<const Behaviour> owner;
    std::string sprite;
    std::unique_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Rect uv{{0, 0}, {1, 1}};
    bool used = false;
};

ParticleDrawer::ParticleDrawer(const ShaderLibrary& shaders) : shaders_(shaders) {}
ParticleDrawer::~ParticleDrawer() = default;

// Makes a new entry when the owner has none or its sprite changed. The entry is completed before
// it replaces the old one, so a lookup that throws leaves drawn_ as it was. `ribbon` matters only
// when building.
ParticleDrawer::Drawn& ParticleDrawer::Slot(const Behaviour& owner, const std::string& sprite, bool ribbon) {
    auto found = std::ranges::find_if(drawn_, [&](const auto& drawn) { return drawn->owner == &owner; });
    if (found == drawn_.end() || (*found)->sprite != sprite) {
        auto drawn = std::make_unique<Drawn>();
        drawn->owner = Ref<const Behaviour>(owner);
        drawn->sprite = sprite;
        drawn->material = shaders_.MakeTransparent(ribbon ? "trail" : "particles");
        drawn->material->cullBackFaces = false;
        if (const auto picture = FindParticleSprite(owner, sprite)) {
            drawn->material->Set("texture", picture->texture);
            drawn->uv = picture->uv;
        }
        if (found == drawn_.end()) {
            drawn_.push_back(std::move(drawn));
            return *drawn_.back();
        }
        *found = std::move(drawn);
    }
    return **found;
}

void ParticleDrawer::Collect(Runtime& runtime, const CameraView& camera, DrawList& list) {
    std::erase_if(drawn_, [](const auto& drawn) { return !drawn->owner; });
    for (auto& drawn : drawn_) drawn->used = false;
    const Vec3 right = camera.rotation * kRight;
    const Vec3 up = camera.rotation * kUp;
    const Vec3 view = camera.Forward();

    const auto add = [&](Drawn& drawn, const MeshData& data) {
        drawn.used = true;
        // An existing mesh is kept for later frames but not listed, so nothing is drawn.
        if (data.indices.empty()) return;
        if (!drawn.mesh) {
            drawn.mesh = std::make_unique<Mesh>(data, true);
        } else {
            drawn.mesh->Update(data);
        }
        // BuildQuads already gives world positions, hence the identity matrix.
        list.Add(*drawn.mesh, *drawn.material, Mat4(1));
    };
    std::vector<Scene*> scenes = runtime.scenes();
    scenes.push_back(&runtime.persistent());
    for (Scene* scene : scenes) {
        for (const Ref<ParticleSystem>& system : scene->FindAll<ParticleSystem>()) {
            // Systems under a rect transform are on a canvas, where UiParticles draws them.
            if (!system->isActiveAndEnabled() || system->transform().rect() || system->particleCount() == 0) continue;
            Guarded("drawing particles", [&] {
                Drawn& drawn = Slot(*system, system->sprite, false);
                MeshData data;
                system->BuildQuads(data, right, up, drawn.uv);
                add(drawn, data);
            });
        }
        for (const Ref<Trail>& trail : scene->FindAll<Trail>()) {
            if (!trail->isActiveAndEnabled() || trail->transform().rect()) continue;
            Guarded("drawing a trail", [&] {
                Drawn& drawn = Slot(*trail, trail->sprite, true);
                MeshData data;
                trail->BuildStrip(data, view, drawn.uv);
                add(drawn, data);
            });
        }
    }
}

}  // namespace Tarvex::Engine
