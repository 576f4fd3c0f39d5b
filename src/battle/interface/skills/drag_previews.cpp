/*
 * Supports the ground previews shown while a hero skill is aimed. One part resolves the preview's
 * address, loads it and works out the radius from the skill's effects. The other is the behaviours
 * on the previews, several of which look up the player's hero through FindOwnHero, keep the
 * reference and then place or turn their parts in Update. Those that depend on a hero do nothing,
 * or fall back to a stored position, when none is found.
 */
#include "battle/interface/skills/drag_previews.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <typeindex>

#include "battle/interface/placement/placement_scene.h"
#include "battle/presentation/effects/dezaved_irva_visuals.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/client_world.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/battle/squad_formation.h"
#include "data/database/binary_grid.h"
#include "engine/core/log.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

// An empty name matches an object of whatever kind, while a name the registry does not know
// matches none. The class is compared exactly, so a behaviour derived from the named class does
// not count.
bool HasBehaviourNamed(Engine::Runtime& runtime, const Engine::Object& object, std::string_view name) {
    if (name.empty()) return true;
    const Engine::BehaviourType* type = runtime.registry().Find(name);
    if (!type) return false;
    for (const auto& behaviour : object.behaviours()) {
        const Engine::Behaviour* each = behaviour.get();
        if (each && std::type_index(typeid(*each)) == type->type()) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> SkillPreviewAddress(const Engine::Catalogue& catalogue, const std::string& dragPrefab) {
    if (dragPrefab.empty()) return std::nullopt;
    const std::string address = "Drag/" + dragPrefab;
    const Engine::AssetEntry* entry = catalogue.Find(address);
    // An entry of another kind is refused as well, because the address is going to be
    // instantiated.
    if (!entry || entry->kind != Engine::AssetKind::Template) {
        Log::Warning("no skill preview '{}' in the catalogue", address);
        return std::nullopt;
    }
    return address;
}

Engine::AssetRequest LoadSkillPreview(Engine::Assets& assets, Engine::Object& parent, const std::string& dragPrefab,
                                      const Engine::Tracked& owner, std::function<void(Engine::Object&)> loaded) {
    const auto address = SkillPreviewAddress(assets.catalogue(), dragPrefab);
    if (!address) return {};
    Engine::AssetRequest request = assets.Instantiate(*address, &parent);
    // The address is copied and the callback moved into the handler, as both locals are gone once
    // this function returns and loading may finish later.
    request->Completed.Add(owner, [name = *address, loaded = std::move(loaded)](const Engine::AssetOperation& done) {
        if (done.failed() || !done.object()) {
            Log::Warning("the skill preview '{}' did not load: {}", name, done.error());
            return;
        }
        loaded(*done.object());
    });
    return request;
}

float CheckEffects(const Database::BinaryEffect& effect, const Database::DesignData& design) {
    for (const uint16_t link : effect.components) {
        std::string name;
        // A component list holds links, which have to be resolved to a name first; the radius
        // record itself is then looked up by the effect's index, not by the link.
        if (!design.components.GetLink(link, name) || name != "EffectRadius") continue;
        if (const auto radius = design.components.Store<Database::EffectRadius>().Find(effect.index))
            return radius->radius;
    }
    return 0;
}

float SkillEffectRadius(const Database::BinarySkill& skill, const Database::DesignData& design) {
    for (const uint16_t index : skill.effects) {
        const Database::BinaryEffect* effect = design.effects.Find(index);
        if (!effect) continue;
        // An effect without a positive radius does not end the search: radii of 0, 3 and 5 give 3.
        if (const float radius = CheckEffects(*effect, design); radius > 0) return radius;
    }
    return 0;
}

void DragRadiusScale::Scale(float v) {
    // Sets the scale outright instead of multiplying it, so repeated calls do not add up.
    Engine::Object& target = scaleGO ? *scaleGO : object();
    target.transform().SetLocalScale(Vec3(v));
}

Engine::Object* FindOwnHero(Engine::Runtime& runtime, std::string_view view, bool heroLayer, bool includePaused) {
    ClientWorld* world = PlacementScene::World();
    if (!world) return nullptr;
    const auto battles = world->With<Database::BattleInstance>().Entities();
    if (battles.empty()) return nullptr;
    const Database::BattleInstance& battle = world->Get<Database::BattleInstance>(battles.front());
    // The entry `players.player` is the local player's own, and its side is what the units are
    // matched against.
    const Database::BattlePlayerSide own = battle.players.Get(battle.players.player).side;
    Engine::Object* hero = nullptr;
    for (const Engine::Entity entity : world->With<SceneTransform, Database::MinionData>().Entities()) {
        if (!includePaused && world->Has<Database::PauseState>(entity)) continue;
        const Database::MinionData& minion = world->Get<Database::MinionData>(entity);
        if (minion.side != own) continue;
        // The layer is tested as a bit mask, so a unit with other bits set beside Hero still
        // passes.
        if (heroLayer &&
            (static_cast<uint8_t>(minion.layer) & static_cast<uint8_t>(Database::MinionLayerType::Hero)) == 0)
            continue;
        Engine::Object* object = world->Get<SceneTransform>(entity).object.Get();
        // The loop does not stop at a match, so a later one replaces an earlier one.
        if (object && HasBehaviourNamed(runtime, *object, view)) hero = object;
    }
    return hero;
}

// Stretches a unit polygon by two factors that grow with the distance, neither below 1. On a 20 by
// 10 map at distance 8, g is 10 * 8 / 20 = 4; across is min(2, 3) = 2 and along is min(5, 5) = 5.
// At distance 0 both are 1. The checks on the map's size avoid a division by zero.
Vec3 TrapPosition(Vec3 at, float distance, float mapWidth, float mapHeight, int count, int i) {
    const float g = mapWidth > 0 ? mapHeight * distance / mapWidth : 0;
    const float aspect = mapHeight > 0 ? mapWidth / mapHeight : 1;
    const float across = std::max(1.f, std::min(aspect, g / 2 + 1));
    const float along = std::max(1.f, std::min(mapHeight / 2, g + 1));
    const Vec2 u = Database::SquadPosUtils::GetPoligonSquadUnitPosition(static_cast<uint8_t>(count),
                                                                        static_cast<uint8_t>(i), false, 1);
    // The polygon is flat, so its second coordinate goes to z and the height stays that of the
    // aimed point.
    return {at.x + across * u.x, at.y, at.z + along * u.y};
}

int TotemIndex(bool onBridge, float x) {
    if (onBridge) return 0;
    // The middle line itself, x = 0, goes to totem 1.
    return x > 0 ? 2 : 1;
}

void HeroBoundPreview::OnEnable() {
    // Looked up again at each enabling, so a preview shown anew does not keep an earlier hero.
    // Paused units are passed over.
    hero = Engine::Ref<Engine::Object>(FindOwnHero(runtime(), heroView, false, false));
}

void ZuvAduTrapDragBehaviour::Update() {
    if (!hero) return;
    const Database::BinaryGrid& grid = Database::BinaryGrid::Instance();
    const Vec3 at = transform().position();
    const float distance = glm::distance(hero->transform().position(), at);
    for (size_t i = 0; i < traps.size(); ++i) {
        // An empty slot still counts in the total, so the other traps keep their places in the
        // polygon.
        if (!traps[i]) continue;
        traps[i]->transform().SetPosition(TrapPosition(at, distance, grid.MapWidth, grid.MapHeight,
                                                       static_cast<int>(traps.size()), static_cast<int>(i)));
    }
}

void ZuvAduBloodyRazorDragBehaviour::OnEnable() {
    HeroBoundPreview::OnEnable();
    if (AxeTrail) AxeTrail->transform().SetPosition(Vec3(0));
}

void ZuvAduBloodyRazorDragBehaviour::Update() {
    // Written again on each update, so that the trail stays put while the preview follows the
    // pointer.
    if (AxeTrail) AxeTrail->transform().SetPosition(Vec3(0));
}

void IrvaTotemsDragBehavior::Update() {
    const Vec3 at = transform().position();
    const Database::TileData* tile = Database::BinaryGrid::Instance().TileAt({at.x, at.z});
    // A point with no tile counts as ground off the bridge; a bridge tile counts whether it is up
    // or down.
    const bool bridge =
        tile && (tile->status == Database::TileStatus::BridgeUp || tile->status == Database::TileStatus::BridgeDown);
    const int index = TotemIndex(bridge, at.x);
    // The objects are switched only when the choice changes. The starting value matches no totem,
    // so the first update always goes through.
    if (index == previousIndex) return;
    previousIndex = index;
    for (size_t i = 0; i < totems.size(); ++i) {
        if (totems[i]) totems[i]->SetActive(static_cast<int>(i) == index);
    }
}

void IrvaTsunamyDragBehaviour::OnEnable() {
    HeroBoundPreview::OnEnable();
    // The position is taken once per enabling, so the marker does not follow a hero who walks on.
    // With no hero found, the earlier value stays, at first (-12, 0, 0).
    if (hero) heroPosition = hero->transform().position();
    if (tsunami) tsunami->transform().SetPosition(heroPosition);
}

void IrvaTsunamyDragBehaviour::Update() {
    if (tsunami) tsunami->transform().SetPosition(heroPosition);
}

void MerisTouchOfDeathDragBehaviour::Start() {
    // No class is named here: the Hero layer bit alone picks the unit, and a paused one counts
    // too.
    hero = Engine::Ref<Engine::Object>(FindOwnHero(runtime(), "", true, true));
    // The direction is fixed at this moment: a hero at x = -5 gets (1, 0, 0), one at x = 0 or
    // beyond gets (-1, 0, 0).
    if (hero) lookDirection = hero->transform().position().x < 0 ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
    Follow();
}

void MerisTouchOfDeathDragBehaviour::OnEnable() { Follow(); }

void MerisTouchOfDeathDragBehaviour::Update() { Follow(); }

void MerisTouchOfDeathDragBehaviour::Follow() {
    // Lets OnEnable and Update call this even when Start has not found a hero.
    if (!hero) return;
    transform().SetPosition(hero->transform().position());
    transform().LookAt(lookDirection);
}

void MagmaBallDragBehavior::OnEnable() {
    hero = Engine::Ref<Engine::Object>(FindOwnHero(runtime(), "SonnelonBehaviour", false, false));
}

DezavedBehaviour* PiercingArrowDragBehaviour::View() const {
    // Null both without a hero and when the hero has no such behaviour; the callers check for it.
    return hero ? hero->Get<DezavedBehaviour>().Get() : nullptr;
}

void PiercingArrowDragBehaviour::OnEnable() {
    hero = Engine::Ref<Engine::Object>(FindOwnHero(runtime(), "DezavedBehaviour", false, false));
}

void PiercingArrowDragBehaviour::Update() {
    DezavedBehaviour* view = View();
    if (!view || !Point) return;
    // The rotation is copied before RayTo is called, so the point takes the ray's direction as it
    // stood before this update's aim.
    if (view->RayContainer) Point->transform().SetRotation(view->RayContainer->transform().rotation());
    view->RayTo(Point->transform());
}

void PiercingArrowDragBehaviour::OnDisable() {
    // The ray belongs to the hero and not to the preview, so hiding the preview has to stop it
    // explicitly.
    if (DezavedBehaviour* view = View()) view->RayStop();
}

}  // namespace Tarvex::Client
