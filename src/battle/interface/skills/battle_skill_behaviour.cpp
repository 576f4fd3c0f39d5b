/*
 * Runs a hero skill button from a rage timer, a press and a drag. Awake supplies the drag object,
 * which InitSkillView needs before it can load a preview under it. UpdateSkill turns the time left
 * into a RageCharge and spreads it over the fader, effects and timer text, and also glides a
 * released card back. SetSelected records the press, Hold moves the drag object over the floor and
 * drags the card from that press, and Use reads the drag object's position as the target of the
 * cast.
 */
#include "battle/interface/skills/battle_skill_behaviour.h"

#include <algorithm>

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/interface/skills/drag_previews.h"
#include "battle/presentation/field/input_system.h"
#include "battle/presentation/field/static_colliders.h"
#include "client/app/client_world.h"
#include "data/database/design_data.h"
#include "data/database/settings.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Client {
namespace {

// This and SetLocalPosition have to pick the same coordinate, because SetSelected stores what is
// read here and ResetPosition and Drag write it back. An object without a RectTransform uses its
// local x and y.
Vec2 LocalPosition(const Engine::Transform& transform) {
    return transform.rect() ? transform.rect()->anchoredPosition : Vec2(transform.localPosition());
}

void SetLocalPosition(Engine::Transform& transform, Vec2 at) {
    if (Engine::RectTransform* rect = transform.rect()) {
        rect->anchoredPosition = at;
    } else {
        transform.SetLocalPosition(Vec3(at, 0));
    }
}

}  // namespace

int32_t RageCharge::SkillCooldown(const Database::HeroRageSettings& settings, uint8_t index) {
    return index == 1 ? settings.skill2_cooldown : settings.skill1_cooldown;
}

// Elapsed time is settings.cooldown - timer. With a full time of 60000, skill times of 20000 and
// 50000, timer 30000 and speed 1, index 1 gets left = 50000 + 30000 - 60000 = 20000, fader 20000 /
// 30000 = 0.67 and 20 seconds. Its span starts where the first skill is ready, so before that the
// ratio exceeds 1 and is clamped to a full fader.
RageCharge RageCharge::Of(const Database::HeroRageSettings& settings, uint8_t index, int32_t timer, float skillSpeed) {
    RageCharge charge;
    const int32_t cooldown = SkillCooldown(settings, index);
    charge.left = cooldown + timer - settings.cooldown;
    const int32_t span = index == 0 ? settings.skill1_cooldown : settings.skill2_cooldown - settings.skill1_cooldown;
    charge.fader = span != 0 ? Clamp01(static_cast<float>(charge.left) / static_cast<float>(span)) : 0.f;
    // The test is strict: at left == 0 the skill is not full yet and the timer still shows 0.
    // Since timerShown needs the elapsed time to be within the cooldown, the two flags cannot both
    // be true.
    charge.full = charge.left < 0;
    charge.firstSkillReady = index == 0 || settings.cooldown - timer - settings.skill1_cooldown > 0;
    charge.timerShown = charge.firstSkillReady && settings.cooldown - timer <= cooldown;
    const float seconds = skillSpeed != 0 ? static_cast<float>(charge.left) / skillSpeed / 1000 : 0.f;
    // The step through int32_t matters because left is negative once the skill is ready, and
    // converting a float of -1 or less straight to uint8_t is undefined.
    charge.timerSeconds = static_cast<uint8_t>(static_cast<int32_t>(seconds));
    return charge;
}

// With maxDelta 60, a rise of 15 gives 0.75, 60 or more gives 0, and a negative rise is clamped to
// 1. A maxDelta of 0 or less gives 0 for any rise, which also avoids the division.
float DragCardScale(float rise, float maxDelta) { return maxDelta > 0 ? Clamp01((maxDelta - rise) / maxDelta) : 0.f; }

void BattleSkillBehaviour::Describe(Engine::Schema<BattleSkillBehaviour>& s) {
    s.Field("Index", &BattleSkillBehaviour::_index);
    s.Field("TimerText", &BattleSkillBehaviour::TimerText);
    s.Field("TimerObject", &BattleSkillBehaviour::TimerObject);
    s.Field("Fader", &BattleSkillBehaviour::Fader);
    s.Field("battleSkill", &BattleSkillBehaviour::battleSkill);
    s.Field("SkillView", &BattleSkillBehaviour::skillView);
    s.Field("effectSkillPrepareSpeed_0", &BattleSkillBehaviour::effectSkillPrepareSpeed_0);
    s.Field("effectSkillPrepareSpeed_1", &BattleSkillBehaviour::effectSkillPrepareSpeed_1);
    s.Field("effectSkillPrepareSpeed_2", &BattleSkillBehaviour::effectSkillPrepareSpeed_2);
    s.Field("effectSkillPrepared", &BattleSkillBehaviour::effectSkillPrepared);
    s.Field("isBlockedByTutorial", &BattleSkillBehaviour::isBlockedByTutorial);
    s.Field("maxDelta", &BattleSkillBehaviour::maxDelta);
    s.Field("DragObject", &BattleSkillBehaviour::dragObject);
}

void BattleSkillBehaviour::Awake() {
    if (Engine::Ref<StaticColliders> colliders = StaticColliders::Instance())
        WorldFloorCollider = colliders->TouchCollider;
    // Without an object named by the template, one is made under the topmost ancestor, not under
    // the card, so the card's own moves and scaling do not carry over to the preview.
    if (!dragObject) {
        Engine::Object* top = &object();
        while (top->parent()) top = top->parent();
        dragObject = Engine::Ref<Engine::Object>(top->CreateChild("DragObject_" + std::to_string(_index)));
        ownsDragObject_ = true;
    }
    dragObject->SetActive(true);
    settings = Database::Settings::Get<Database::HeroRageSettings>();
    // Falling back to itself lets InitSkillView and UpdateSkill go through battleSkill whether or
    // not the template names another button.
    if (!battleSkill) battleSkill = Engine::Ref<BattleSkillBehaviour>(*this);
}

void BattleSkillBehaviour::OnDestroy() {
    previewRequest_ = {};
    // A drag object made for the button goes with it; one that the template names is the template's.
    if (ownsDragObject_ && dragObject && !dragObject->IsDestroying()) Engine::Destroy(*dragObject);
}

// ---- set-up

void BattleSkillBehaviour::InitSkillView(const Database::BinarySkill& binary) {
    // Stored first: LoadPreview reads the prefab name from _binary, and PreviewLoaded later reads
    // the effect radius from it.
    _binary = binary;
    isDraggable_ = !binary.drag_prefab.empty();
    if (isDraggable_) LoadPreview();
    if (battleSkill) battleSkill->Init(binary);
}

void BattleSkillBehaviour::Init(const Database::BinarySkill& binary) {
    if (skillView) skillView->Init(binary);
}

void BattleSkillBehaviour::LoadPreview() {
    ClientWorld* world = PlacementScene::World();
    Engine::Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets || !dragObject) return;
    previewRequest_ = LoadSkillPreview(*assets, *dragObject, _binary.drag_prefab, *this,
                                       [this](Engine::Object& preview) { PreviewLoaded(preview); });
}

void BattleSkillBehaviour::PreviewLoaded(Engine::Object& preview) {
    dragSkillParticle = preview.Get<Engine::ParticleSystem>();
    // Has to follow the assignment above, since hiding returns at once while dragSkillParticle is
    // null. The preview then stays inactive until a hold or drag shows it.
    HideDragSkillPrefab(true);
    if (const Engine::Ref<DragRadiusScale> scale = preview.Get<DragRadiusScale>()) {
        const float radius = SkillEffectRadius(_binary, Database::DesignData::Instance());
        if (radius > 0) scale->Scale(radius);
    }
}

// ---- the charge

void BattleSkillBehaviour::UpdateSkill(int32_t time, uint8_t level, uint8_t myBridgesCount, float skillSpeed) {
    // Kept even when the next line returns, because IsReady computes from it.
    timer = time;
    if (_binary.cooldown._value(level) == 0) return;
    const RageCharge charge = RageCharge::Of(settings, _index, time, skillSpeed);
    if (battleSkill) battleSkill->SetFaderAmount(charge.fader);
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    // A startPosition of (0, 0) stands for a card that was never pressed. Otherwise, while the
    // primary button is up, each call halves the distance left: a card 40 units away is 20 away
    // after one call and 10 after two.
    if (startPosition != Vec2(0) && !(input && input->IsHeld(Engine::MouseButton::Primary))) ResetPosition(kResetLerp);
    SetupChargeEffects(charge.full, charge.firstSkillReady, myBridgesCount);
    if (TimerObject) TimerObject->SetActive(charge.timerShown);
    if (TimerText) TimerText->SetText(std::to_string(charge.timerSeconds));
}

void BattleSkillBehaviour::SetFaderAmount(float v) {
    if (skillView) skillView->SetGray(v > 0.001f || isBlockedByTutorial);
    if (Fader) Fader->fillAmount = v;
}

void BattleSkillBehaviour::SetupChargeEffects(bool isFull, bool firstSkillReady, uint8_t myBridgesCount) {
    if (effectSkillPrepared) effectSkillPrepared->SetActive(isFull && !isBlockedByTutorial);
    // Charging excludes full, so at most one of the four effects is on. The second skill shows
    // none until the first is ready, and a bridge count above 2 shows no charging effect.
    const bool charging = firstSkillReady && !isFull;
    if (effectSkillPrepareSpeed_0) effectSkillPrepareSpeed_0->SetActive(charging && myBridgesCount == 0);
    if (effectSkillPrepareSpeed_1) effectSkillPrepareSpeed_1->SetActive(charging && myBridgesCount == 1);
    if (effectSkillPrepareSpeed_2) effectSkillPrepareSpeed_2->SetActive(charging && myBridgesCount == 2);
}

void BattleSkillBehaviour::ResetPosition(float lerp) {
    if (Engine::Ref<Engine::UiImage> image = object().Get<Engine::UiImage>()) image->raycastTarget = true;
    const float t = Clamp01(lerp);
    Engine::Transform& card = transform();
    SetLocalPosition(card, glm::mix(LocalPosition(card), startPosition, t));
    card.SetLocalScale(glm::mix(card.localScale(), Vec3(1), t));
}

// ---- holding and dragging

void BattleSkillBehaviour::SetSelected(bool value) {
    // Only the change to selected records the press; repeating true during a hold must not move
    // the origin that Drag measures from.
    if (value == selected_) return;
    selected_ = value;
    if (!value) return;
    startPosition = LocalPosition(transform());
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    startDragPosition = input ? input->mousePosition() : Vec2(0);
    startScale = transform().localScale();
}

void BattleSkillBehaviour::Hold(const std::vector<TouchResult>& hits) {
    // A target with a RectTransform counts as interface. An empty hit list therefore counts as the
    // field, and the preview shows.
    const bool overInterface =
        std::ranges::any_of(hits, [](const TouchResult& hit) { return hit.Target && hit.Target->transform().rect(); });
    if (!overInterface) {
        ShowDragSkillPrefab();
        isAnySelected() = true;
    }
    // Only hits on the floor collider move the drag object, at a fixed height; with several, the
    // last one decides.
    for (const TouchResult& hit : hits) {
        if (!hit.Target || !WorldFloorCollider || hit.Target.Get() != &WorldFloorCollider->object() || !dragObject)
            continue;
        dragObject->transform().SetPosition({hit.Position3d.x, kPreviewHeight, hit.Position3d.z});
    }
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    if (startPosition == Vec2(0) || !selected_ || !input || !input->IsHeld(Engine::MouseButton::Primary)) return;
    const Vec2 mouse = input->mousePosition();
    if (touchPosition == mouse) return;
    touchPosition = mouse;
    touchMovement = mouse - startDragPosition;
    Drag(touchMovement);
}

void BattleSkillBehaviour::Drag(Vec2 movement) {
    const float t = DragCardScale(movement.y, maxDelta);
    Engine::Transform& card = transform();
    // The clamped scale is exactly 0 from maxDelta upwards, where the preview takes over from the
    // card. Below that, position and scale come from the values at the press and the total
    // movement, so nothing accumulates from frame to frame.
    if (t == 0) {
        ShowDragSkillPrefab();
        card.SetLocalScale(Vec3(0));
        return;
    }
    HideDragSkillPrefab(false);
    card.SetLocalScale(startScale * t);
    SetLocalPosition(card, startPosition + movement);
}

// ---- using

void BattleSkillBehaviour::Use() {
    // Hiding touches the preview's parts but not the drag object, whose position is still needed
    // on the next line.
    HideDragSkillPrefab(false);
    UseSkill(dragObject ? dragObject->transform().position() : Vec3(0));
    isAnySelected() = false;
}

void BattleSkillBehaviour::UseSkill(Vec3 position) {
    Vec2 target(position.x, position.z);
    // The fixed point replaces the dragged one and is used up here, so the next use follows the
    // drag object again. Its y is the field's z.
    if (CustomSpawnPosition != Vec2(0)) {
        target = CustomSpawnPosition;
        if (dragObject) dragObject->transform().SetPosition({target.x, kPreviewHeight, target.y});
        CustomSpawnPosition = Vec2(0);
    }
    ClientWorld* world = PlacementScene::World();
    if (!world) return;
    world->ActionPlaySkill(_index, target);
    world->TutorialTapEvent();
}

// ---- the preview

void BattleSkillBehaviour::ShowDragSkillPrefab() {
    Engine::ParticleSystem* root = dragSkillParticle.Get();
    if (!root) return;
    if (!root->object().activeSelf()) root->object().SetActive(true);
    // Hold and Drag can call this frame after frame; playing only when no particle is alive keeps
    // the effect from restarting each time.
    if (root->particleCount() == 0) root->Play(true);
    root->looping = true;
    SwitchPreviewParts(true);
}

void BattleSkillBehaviour::HideDragSkillPrefab(bool forceHide) {
    Engine::ParticleSystem* root = dragSkillParticle.Get();
    if (!root) return;
    root->looping = false;
    SwitchPreviewParts(false);
    // Without force the object stays active so that live particles can fade; with it, everything
    // disappears at once.
    if (forceHide) root->object().SetActive(false);
}

void BattleSkillBehaviour::SwitchPreviewParts(bool on) {
    Engine::ParticleSystem* root = dragSkillParticle.Get();
    if (!root) return;
    // Particles already out run their course when looping stops.
    for (const auto& system : root->object().GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Include))
        system->looping = on;
    for (const auto& renderer : root->object().GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include))
        renderer->SetEnabled(on);
}

}  // namespace Tarvex::Client
