/*
 * Keeps a private copy of the shared transparent material for one emitter or trail and queues its
 * triangles with it; Prepare must come before Add, which adds nothing while there is no material.
 */
#include "engine/particles/particle_batch.h"

#include "engine/particles/particle_sprite.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace Tarvex::Engine {

ParticleBatch::ParticleBatch() = default;
ParticleBatch::~ParticleBatch() = default;

Rect ParticleBatch::Prepare(Graphics& graphics, const Behaviour& owner, const std::string& sprite) {
    if (material_ && sprite == sprite_) return uv_;
    auto material = std::make_shared<Material>(*graphics.SharedMaterial("transparent"));
    material->cullBackFaces = false;
    Rect uv{{0, 0}, {1, 1}};
    if (const auto picture = FindParticleSprite(owner, sprite)) {
        material->Set("texture", picture->texture);
        uv = picture->uv;
    }
    // Stored only after the lookup, which throws for an unknown sprite, so a failed call leaves
    // the former material, name and rectangle matching.
    material_ = std::move(material);
    sprite_ = sprite;
    uv_ = uv;
    return uv_;
}

void ParticleBatch::Add(DrawList& list, const MeshData& data) {
    if (data.indices.empty() || !material_) return;
    list.AddGeometry(data, *material_);
}

}  // namespace Tarvex::Engine
