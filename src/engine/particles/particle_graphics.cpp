/*
 * Resolves sprite names for particles and trails, and draws those on a canvas as UI graphics. For
 * a graphic, paint supplies the texture and Fill the triangles; both look up the source component
 * and its sprite anew on each call, so a changed sprite name needs no notice.
 */
#include "engine/particles/particle_graphics.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/particles/particle_sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
namespace {

// Null stands for an empty name alone, which callers take as drawing without a texture; a name
// that cannot be found throws instead.
const UiSprite* SpriteNamed(const Behaviour& graphic, const std::string& name) {
    if (name.empty()) return nullptr;
    const UiSystem* ui = UiSystem::Of(graphic.runtime());
    const UiSprite* sprite = ui ? ui->FindSprite(name) : nullptr;
    if (!sprite)
        throw std::invalid_argument(fmt::format("'{}' names the unknown sprite '{}'", graphic.object().Path(), name));
    return sprite;
}

// Finds the component on the graphic's own object, not on its parents or children. A graphic
// placed without its source throws here, with `what` naming the missing part.
template <class Source>
Source& SourceOf(const Behaviour& graphic, std::string_view what) {
    const Ref<Source> source = graphic.object().Get<Source>();
    if (!source) throw std::logic_error(fmt::format("'{}' has no {} to draw", graphic.object().Path(), what));
    return *source;
}

// With no sprite the whole unit square is used.
Rect UvOf(const UiSprite* sprite) { return sprite ? sprite->frame.uv : Rect{{0, 0}, {1, 1}}; }

}  // namespace

std::optional<ParticleSprite> FindParticleSprite(const Behaviour& owner, const std::string& name) {
    const UiSprite* sprite = SpriteNamed(owner, name);
    if (!sprite) return std::nullopt;
    return ParticleSprite{sprite->texture, sprite->frame.uv};
}

Paint UiParticles::paint(float) const {
    const UiSprite* sprite = SpriteNamed(*this, SourceOf<ParticleSystem>(*this, "particle system").sprite);
    return {sprite ? sprite->texture : nullptr, nullptr, Color::Clear()};
}

void UiParticles::Fill(UiMesh& mesh, const Rect&, Color tint) {
    const ParticleSystem& system = SourceOf<ParticleSystem>(*this, "particle system");
    system.BuildQuads(mesh, tint, UvOf(SpriteNamed(*this, system.sprite)));
}

Paint UiTrail::paint(float) const {
    const UiSprite* sprite = SpriteNamed(*this, SourceOf<Trail>(*this, "trail").sprite);
    return {sprite ? sprite->texture : nullptr, nullptr, Color::Clear()};
}

void UiTrail::Fill(UiMesh& mesh, const Rect&, Color tint) {
    const Trail& trail = SourceOf<Trail>(*this, "trail");
    trail.BuildStrip(mesh, tint, UvOf(SpriteNamed(*this, trail.sprite)));
}

}  // namespace Tarvex::Engine
