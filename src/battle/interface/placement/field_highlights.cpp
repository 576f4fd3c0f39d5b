/*
 * Marks units, the opposing hero and squad areas on the battlefield by polling state instead of
 * receiving events. The hero marker searches the battle world frame by frame until a hero of the
 * other side has a scene object, then places one highlight and stops looking. A highlight then
 * runs its own timed routine through hint, fading particles and removal. The squad area compares
 * the squad's drag state with the last one seen and changes its material's tint only when they
 * differ.
 */
#include "battle/interface/placement/field_highlights.h"

#include "battle/interface/placement/placement_scene.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/app_init_settings.h"
#include "client/app/client_world.h"
#include "client/ui/popups.h"
#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/database/locales.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using State = BattleCardMinionsDragBehaviour::State;

// ---- the circle under a unit

void UnderUnitCircle::OnEnable() {
    const bool shown = AppInitSettings::Instance().EnableColliders;
    if (DebugAggro) DebugAggro->SetActive(shown);
    if (DebugCollider) DebugCollider->SetActive(shown);
}

void UnderUnitCircle::ScaleDebugCollider(float radius) {
    if (DebugCollider) DebugCollider->transform().SetLocalScale(Vec3(radius));
}

// Switches the ring on whatever EnableColliders says, so a caller that asks for a radius also
// makes it visible until DeScaleDebugAggro hides it.
void UnderUnitCircle::ScaleDebugAggro(float radius) {
    if (!DebugAggro) return;
    DebugAggro->SetActive(true);
    DebugAggro->transform().SetLocalScale(Vec3(radius));
}

void UnderUnitCircle::DeScaleDebugAggro(float) {
    if (DebugAggro) DebugAggro->SetActive(false);
}

// ---- the opposing hero

void ShowEnemyHighlightBehaviour::Update() {
    if (highlighted) return;
    ClientWorld* world = PlacementScene::World();
    if (!world) return;
    auto battles = world->With<Database::BattleInstance>().Entities();
    if (battles.empty()) return;
    const Database::BattleInstance& battle = world->Get<Database::BattleInstance>(battles.front());
    // The viewer's own side is looked up for each battle, so the same code marks the right hero
    // whichever side the player is on.
    const Database::BattlePlayerSide own = battle.players.Get(battle.players.player).side;
    const auto heroFlag = static_cast<uint8_t>(Database::MinionLayerType::Hero);
    world->With<SceneTransform, Database::MinionData, Database::EntityDatabase>().Each(
        [&](SceneTransform& scene, Database::MinionData& minion, Database::EntityDatabase&) {
            // The layer is tested as a bit flag, so a hero that carries other layer bits still
            // matches. Once enemy is set, later entities fall through, so the first match wins.
            if (enemy || minion.side == own || (static_cast<uint8_t>(minion.layer) & heroFlag) == 0) return;
            if (scene.object) enemy = Engine::Ref<Engine::Transform>(scene.object->transform());
        });
    if (!enemy) return;
    // Set before the prefab is checked and made: an empty prefab or a failed instantiation is not
    // tried again in later frames.
    highlighted = true;
    ObjectPooler* pooler = ObjectPooler::instance();
    if (EnemyHighlightPrefab.empty()) return;
    Engine::Ref<Engine::Object> made =
        runtime().templates().Instantiate(EnemyHighlightPrefab, pooler ? &pooler->object() : nullptr);
    if (!made) return;
    const Vec3 at = enemy->position();
    // Only x and z follow the hero; y is 0, so the mark lies at ground height even if the hero's
    // transform is raised.
    made->transform().SetPosition(Vec3(at.x, 0, at.z));
}

void EnemyHighlightBehaviour::Start() { StartRoutine(Run()); }

// The waits add up: with the default fields the hint shows at 2 s, looping ends at 5 s and the
// object is destroyed at 8 s.
Engine::Routine EnemyHighlightBehaviour::Run() {
    co_await Engine::Seconds(showMessageAfter);
    const Vec2 screen = PlacementScene::ScreenSize(runtime());
    PopupAlertBehaviour::ShowBattlePopupAlert(runtime(), kHintX * screen.x, kHintY * screen.y,
                                              Database::Locales::Get(std::string(kHintText)), kHintTime);
    co_await Engine::Seconds(disableParticleAfter);
    for (const Engine::Ref<Engine::ParticleSystem>& system : heroParticleSystems) {
        if (system) system->looping = false;
    }
    Engine::Destroy(object(), kDestroyAfter);
}

// ---- the squad's area

void DragMinionsColliderViewBehaviour::Update() {
    if (!dragMinions) return;
    const State state = dragMinions->CardState();
    if (state == lastState) return;
    lastState = state;
    Show(state);
}

void DragMinionsColliderViewBehaviour::Show(State state) {
    // A flash left running would keep writing its own colour over the tint chosen below, so it
    // ends first.
    tint_.Kill();
    switch (state) {
        case State::StayOnField: SetTint(colliderColor); return;
        case State::Moving: SetTint(colliderHighlightColor); return;
        case State::NotAvailableToSwap: SetTint(fadedColor); return;
        case State::AvailableToSwap:
            SetTint(colorStart);
            tint_ = Engine::Tween::To(
                        *this, [this] { return CurrentTint(); }, [this](Engine::Color color) { SetTint(color); },
                        colorEnd, timeout)
                        .Ease(Engine::Ease::InOutFlash, kFlashOvershoot, 0);
            return;
        case State::PrepareToSwap: SetTint(greenColor); return;
        // None leaves the area in its last tint.
        case State::None: return;
    }
}

Engine::Color DragMinionsColliderViewBehaviour::CurrentTint() {
    return colliderRenderer ? colliderRenderer->material().GetColor(kTint) : Engine::Color::White();
}

void DragMinionsColliderViewBehaviour::SetTint(Engine::Color color) {
    if (colliderRenderer) colliderRenderer->material().Set(kTint, color);
}

}  // namespace Tarvex::Client
