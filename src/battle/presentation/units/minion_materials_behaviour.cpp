/*
 * Builds the named material sets a unit can switch between and puts the chosen one on its
 * renderers. Awake runs Init, which reads the first renderer's material as the default and picks
 * the matching damage and highlight names from the visual content. The highlight, default and
 * damage setters then hand one set to SetMaterial, which goes through Apply for each renderer. The
 * catapult replaces this step with ApplyPair, one set for each of its two renderers.
 */
#include "battle/presentation/units/minion_materials_behaviour.h"

#include "battle/presentation/units/minion_init_behaviour.h"
#include "client/app/settings_assets.h"
#include "data/game_debug.h"
#include "engine/core/enum_names.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {
namespace {

using Names = MinionMaterialsBehaviour::DefaoultMatNames;

/// The registry slot of a material name (up to its first space), or -1.
int RegistrySlot(const std::string& material) {
    // Without a space, find gives npos and the whole name is taken. The match is exact:
    // "atlas_Blue_2 x" becomes atlas_Blue_2 and gives 1, not the 0 of atlas_Blue.
    const std::string name = material.substr(0, material.find(' '));
    for (const Names value :
         {Names::atlas_Blue, Names::atlas_Blue_2, Names::atlas_Blue_2side, Names::atlas_Blue_2side_2}) {
        if (Engine::EnumName(value) == name) return static_cast<int>(value);
    }
    return -1;
}

// A list that is too short gives an empty name, which Apply takes as a sign to keep the present
// material.
std::string At(const std::vector<std::string>& list, size_t slot) {
    return slot < list.size() ? list[slot] : std::string();
}

}  // namespace

void MinionMaterialsBehaviour::Init() {
    auto driver = object().Get<MinionInitBehaviour>();
    if (_renderers.empty()) _renderers = object().GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Skip);
    // With no first renderer the sets stay empty, and the base class's setters change nothing.
    if (_renderers.empty() || !_renderers.front()) {
        Database::GameDebug::Log("-=- No renderers in mob " + object().name() + " WTF???");
        return;
    }
    _defaultMats = {_renderers.front()->materialName()};
    const size_t n = _defaultMats.size();
    static const VisualContent kEmpty;
    const VisualContent* visual = VisualContent::Instance() ? VisualContent::Instance() : &kEmpty;
    _transparentMats.assign(n, visual->SpawnUnitMaterial);
    _dmgMatsRed.assign(n, {});
    _dmgMatsBlue.assign(n, {});
    _highliteMatsBlue.assign(n, {});
    const bool hero = driver && driver->isHero;
    for (size_t i = 0; i < n; ++i) {
        const int found = RegistrySlot(_defaultMats[i]);
        if (found < 0)
            Database::GameDebug::Log("-=- No such a material in registry " +
                                     _defaultMats[i].substr(0, _defaultMats[i].find(' ')));
        // An unknown material falls back to its own position, which is 0 here since n is 1. A
        // material atlas_Blue_2side gives k = 2 and so the third name of the side's list; a hero's
        // damage lists are indexed by i instead.
        const size_t k = found < 0 ? i : static_cast<size_t>(found);
        if (hero) {
            _dmgMatsRed[i] = At(visual->DamageMaterialsEnemyHero, i);
            _dmgMatsBlue[i] = At(visual->DamageMaterialsAllyHero, i);
        } else {
            _dmgMatsRed[i] = At(visual->DamageMaterialsEnemy, k);
            _dmgMatsBlue[i] = At(visual->DamageMaterialsAlly, k);
        }
        _highliteMatsBlue[i] = At(visual->HighliteMaterialsAlly, k);
    }
    // A set given in the content replaces the whole computed one.
    if (!transparentMat.empty()) _transparentMats = transparentMat;
    if (!dmgBlue.empty()) _dmgMatsBlue = dmgBlue;
    if (!dmgRed.empty()) _dmgMatsRed = dmgRed;
}

void MinionMaterialsBehaviour::Apply(Engine::MeshRenderer& renderer, const MaterialSet& set) {
    // A slot that the settings leave empty keeps what the renderer has.
    if (!set.empty() && !set.front().empty()) renderer.SetMaterialName(set.front());
}

void MinionMaterialsBehaviour::SetMaterial(const MaterialSet& set) {
    for (const auto& renderer : _renderers) {
        if (renderer) Apply(*renderer, set);
    }
}

void MinionMaterialsBehaviour::SetHighlitedMaterials() { SetMaterial(_highliteMatsBlue); }
void MinionMaterialsBehaviour::SetDefaultMaterials() { SetMaterial(_defaultMats); }
void MinionMaterialsBehaviour::SetDamageMaterials(bool isEnemy) { SetMaterial(isEnemy ? _dmgMatsRed : _dmgMatsBlue); }

// ---- the catapult ----

void GoblinCatapultMaterialsBehaviour::Describe(Engine::Schema<GoblinCatapultMaterialsBehaviour>& s) {
    DescribeSets(s);
    s.Field("_cDefaultMats", &GoblinCatapultMaterialsBehaviour::_cDefaultMats);
    s.Field("_gDefaultMats", &GoblinCatapultMaterialsBehaviour::_gDefaultMats);
    s.Field("_gTransparentMat", &GoblinCatapultMaterialsBehaviour::_gTransparentMat);
    s.Field("_gDmgBlue", &GoblinCatapultMaterialsBehaviour::_gDmgBlue);
    s.Field("_gDmgRed", &GoblinCatapultMaterialsBehaviour::_gDmgRed);
}

// A missing renderer is skipped, and the other one still gets its set.
void GoblinCatapultMaterialsBehaviour::ApplyPair(const MaterialSet& catapult, const MaterialSet& goblin) {
    if (!_renderers.empty() && _renderers[0]) Apply(*_renderers[0], catapult);
    if (_renderers.size() > 1 && _renderers[1]) Apply(*_renderers[1], goblin);
}

void GoblinCatapultMaterialsBehaviour::SetTransparentMaterials() { ApplyPair(_transparentMats, _gTransparentMat); }
// The catapult's defaults come from its own content fields and not from the material that Init
// read; an empty field leaves its renderer unchanged.
void GoblinCatapultMaterialsBehaviour::SetDefaultMaterials() { ApplyPair(_cDefaultMats, _gDefaultMats); }
void GoblinCatapultMaterialsBehaviour::SetDamageMaterials(bool isEnemy) {
    ApplyPair(isEnemy ? _dmgMatsRed : _dmgMatsBlue, isEnemy ? _gDmgRed : _gDmgBlue);
}

}  // namespace Tarvex::Client
