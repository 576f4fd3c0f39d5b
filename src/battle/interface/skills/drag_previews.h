#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/database/design_data.h"
#include "engine/scene/assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// The ground previews of hero skills ("Drag/<drag_prefab>") that follow the aimed point, scaled to the skill's
// effect radius, and the parts of some previews that tie them to the player's hero on the field.
namespace Tarvex::Engine {
class Catalogue;
}

namespace Tarvex::Client {

class DezavedBehaviour;

/// The address of a skill's preview, "Drag/<drag_prefab>", when the catalogue lists it as a template: a downloaded
/// name is resolved through the catalogue only and never reaches the file system. None for an empty name or an
/// address the catalogue does not list.
std::optional<std::string> SkillPreviewAddress(const Engine::Catalogue& catalogue, const std::string& dragPrefab);

/// Starts loading a skill's preview under `parent`, by its catalogued address only; `loaded` gets the preview while
/// `owner` lives, and a failed load logs a warning. Empty when the name resolves to no address.
Engine::AssetRequest LoadSkillPreview(Engine::Assets& assets, Engine::Object& parent, const std::string& dragPrefab,
                                      const Engine::Tracked& owner, std::function<void(Engine::Object&)> loaded);

/// The radius of a skill's area: the first of its effects, in order, that has an EffectRadius record with a radius
/// above 0; 0 when none has.
float SkillEffectRadius(const Database::BinarySkill& skill, const Database::DesignData& design);
/// An effect's own EffectRadius, when its component list names one; 0 otherwise.
float CheckEffects(const Database::BinaryEffect& effect, const Database::DesignData& design);

/// Scales a preview to the skill's effect radius.
class DragRadiusScale : public Engine::Behaviour {
public:
    template <class T>
    static void Describe(Engine::Schema<T>& s) {
        s.Field("scaleGO", &DragRadiusScale::scaleGO);
    }
    /// The scale object's local scale becomes (v, v, v).
    void Scale(float v);

    /// None: this object.
    Engine::Ref<Engine::Object> scaleGO;
};

/// The player's hero on the field, for the previews that follow it: the scene object of the last bound unit of the
/// own player's side whose object carries a behaviour of the class named `view` (any, when empty) and, when
/// `heroLayer`, whose layer has the Hero bit. Paused units count only with `includePaused`.
Engine::Object* FindOwnHero(Engine::Runtime& runtime, std::string_view view, bool heroLayer, bool includePaused);

/// Where trap i of n stands around the preview at `at`, the hero `distance` away, on a grid of `mapWidth` by
/// `mapHeight` tiles: the traps spread wider the farther the point is from the hero.
Vec3 TrapPosition(Vec3 at, float distance, float mapWidth, float mapHeight, int count, int i);
/// Which of the three totems the ground under the preview picks: 0 on a bridge tile, else 2 right of the middle,
/// else 1.
int TotemIndex(bool onBridge, float x);

/// The hero-bound parts that several previews share: the hero, looked up when the preview is enabled.
class HeroBoundPreview : public DragRadiusScale {
public:
    template <class T>
    static void Describe(Engine::Schema<T>& s) {
        DragRadiusScale::Describe(s);
        s.Field("Point", &HeroBoundPreview::Point);
        s.Field("heroView", &HeroBoundPreview::heroView);
    }

    Engine::Ref<Engine::Object> hero;
    Engine::Ref<Engine::Object> Point;
    /// The class of the hero's view that the preview belongs to.
    std::string heroView;

protected:
    void OnEnable() override;
};

/// ZuvAdu's traps: spread around the aimed point, wider the farther it is from the hero.
class ZuvAduTrapDragBehaviour : public HeroBoundPreview {
public:
    static void Describe(Engine::Schema<ZuvAduTrapDragBehaviour>& s) {
        HeroBoundPreview::Describe(s);
        s.Field("traps", &ZuvAduTrapDragBehaviour::traps);
    }
    std::vector<Engine::Ref<Engine::Object>> traps;

protected:
    void Update() override;
};

/// ZuvAdu's razor: its trail stays at the field's origin.
class ZuvAduBloodyRazorDragBehaviour : public HeroBoundPreview {
public:
    static void Describe(Engine::Schema<ZuvAduBloodyRazorDragBehaviour>& s) {
        HeroBoundPreview::Describe(s);
        s.Field("Axe", &ZuvAduBloodyRazorDragBehaviour::Axe);
        s.Field("AxeTrail", &ZuvAduBloodyRazorDragBehaviour::AxeTrail);
    }
    Engine::Ref<Engine::Object> Axe, AxeTrail;

protected:
    void OnEnable() override;
    void Update() override;
};

/// Irva's totems: the one that the ground under the point calls for.
class IrvaTotemsDragBehavior : public HeroBoundPreview {
public:
    static void Describe(Engine::Schema<IrvaTotemsDragBehavior>& s) {
        HeroBoundPreview::Describe(s);
        s.Field("totems", &IrvaTotemsDragBehavior::totems);
    }
    std::vector<Engine::Ref<Engine::Object>> totems;

protected:
    void Update() override;

private:
    int previousIndex = std::numeric_limits<int>::max();
};

/// Irva's tsunami: the wave's marker stands at the hero.
class IrvaTsunamyDragBehaviour : public HeroBoundPreview {
public:
    static void Describe(Engine::Schema<IrvaTsunamyDragBehaviour>& s) {
        HeroBoundPreview::Describe(s);
        s.Field("tsunami", &IrvaTsunamyDragBehaviour::tsunami);
    }
    Engine::Ref<Engine::Object> tsunami;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Vec3 heroPosition{-12, 0, 0};
};

/// Meris's touch of death: the marker stays with the hero and faces across the field.
class MerisTouchOfDeathDragBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MerisTouchOfDeathDragBehaviour>&) {}
    Engine::Ref<Engine::Object> hero;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Follow();
    Vec3 lookDirection{1, 0, 0};
};

/// Sonnelon's magma ball: the plain ring where the ball falls; it only knows its hero.
class MagmaBallDragBehavior : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MagmaBallDragBehavior>& s) { s.Field("Point", &MagmaBallDragBehavior::Point); }
    Engine::Ref<Engine::Object> hero;
    Engine::Ref<Engine::Object> Point;

protected:
    void OnEnable() override;
};

/// Dezaved's piercing arrow: while the preview shows, the hero's aiming ray points at it, and the preview's point
/// turns with the ray.
class PiercingArrowDragBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<PiercingArrowDragBehaviour>& s) {
        s.Field("Point", &PiercingArrowDragBehaviour::Point);
    }
    Engine::Ref<Engine::Object> hero;
    Engine::Ref<Engine::Object> Point;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    DezavedBehaviour* View() const;
};

}  // namespace Tarvex::Client
