#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// The looks a unit swaps between: its own, the damage flash of its side, the highlight while a card is dragged over
// it and the grey "spawning" look. Each is a set of shared material names, one a slot of the unit's first
// renderer, made once when the object is made and reused by every later life of the pooled object.
//
// The sets come from the visual content settings. A slot is matched by the name of the unit's own material, up to
// its first space, against the shared atlas names; that name's value is the slot in the settings' arrays.
namespace Tarvex::Client {

class MinionMaterialsBehaviour : public Engine::Behaviour {
public:
    enum class DefaoultMatNames { atlas_Blue = 0, atlas_Blue_2 = 1, atlas_Blue_2side = 2, atlas_Blue_2side_2 = 3 };
    using MaterialSet = std::vector<std::string>;

    static void Describe(Engine::Schema<MinionMaterialsBehaviour>& s) { DescribeSets(s); }
    template <class T>
    static void DescribeSets(Engine::Schema<T>& s) {
        s.Field("transparentMat", &MinionMaterialsBehaviour::transparentMat);
        s.Field("dmgBlue", &MinionMaterialsBehaviour::dmgBlue);
        s.Field("dmgRed", &MinionMaterialsBehaviour::dmgRed);
        s.Field("_renderers", &MinionMaterialsBehaviour::_renderers);
    }

    virtual void SetTransparentMaterials() {}
    virtual void SetHighlitedMaterials();
    virtual void SetDefaultMaterials();
    virtual void SetDamageMaterials(bool isEnemy);

    /// Prepares the sets; runs when the object is made.
    void Init();
    /// Every renderer draws with `set`.
    void SetMaterial(const MaterialSet& set);

    const MaterialSet& defaultSet() const { return _defaultMats; }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers() const { return _renderers; }

    MaterialSet transparentMat, dmgBlue, dmgRed;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;

protected:
    void Awake() override { Init(); }
    /// Gives one renderer a set (its first slot: our renderers draw with one material).
    static void Apply(Engine::MeshRenderer& renderer, const MaterialSet& set);

    MaterialSet _defaultMats, _transparentMats, _dmgMatsRed, _dmgMatsBlue, _highliteMatsBlue;
};

/// Two separately textured meshes: renderer 0 is the catapult, renderer 1 the goblin.
class GoblinCatapultMaterialsBehaviour : public MinionMaterialsBehaviour {
public:
    static void Describe(Engine::Schema<GoblinCatapultMaterialsBehaviour>& s);

    void SetTransparentMaterials() override;
    void SetDefaultMaterials() override;
    void SetDamageMaterials(bool isEnemy) override;

    MaterialSet _cDefaultMats, _gDefaultMats, _gTransparentMat, _gDmgBlue, _gDmgRed;

private:
    void ApplyPair(const MaterialSet& catapult, const MaterialSet& goblin);
};

}  // namespace Tarvex::Client
