/*
 * Runs a skill button that is aimed by tap or drag, with touch or mouse. InitSkillView sets the
 * record, the rest pose and the preview; after that Update checks the battle's state and passes
 * the input to TouchStep or MouseStep. Both lead to Select, StartDrag, Drag and Release, and a
 * press on the field with the card selected goes straight to TryUseSkill. That either casts
 * through UseSkillAt or refuses while the timer runs. Deselect and ReturnAnimation bring the card
 * back to the pose that Init recorded.
 */
#include "battle/interface/skills/battle_skill_drag_behaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/skills/battle_skill_view_behaviour.h"
#include "battle/interface/skills/drag_previews.h"
#include "battle/interface/skills/skill_aim.h"
#include "battle/presentation/field/battle_screen.h"
#include "client/app/client_world.h"
#include "client/audio/sound_source.h"
#include "client/ui/popups.h"
#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

using Database::BattleInstance;
using Engine::Input;
using Engine::Tween;

/// How far a ray from the interface camera looks for another card or button: as far as the canvas (30 units in
/// front of it) and no farther, so that the field's own colliders behind it do not count.
constexpr float kRayLength = 32;
/// The holder's height over the ground.
constexpr float kHolderHeight = 0.1f;

Vec2 Anchored(const Engine::Transform& transform) {
    return transform.rect() ? transform.rect()->anchoredPosition : Vec2(transform.localPosition());
}

void SetAnchored(Engine::Transform& transform, Vec2 at) {
    if (Engine::RectTransform* rect = transform.rect()) {
        rect->anchoredPosition = at;
    } else {
        transform.SetLocalPosition(Vec3(at, 0));
    }
}

/// The topmost object of a hierarchy.
Engine::Object& Topmost(Engine::Object& object) {
    Engine::Object* at = &object;
    while (at->parent()) at = at->parent();
    return *at;
}

}  // namespace

void BattleSkillDragBehaviour::Describe(Engine::Schema<BattleSkillDragBehaviour>& s) {
    s.Field("skillIndex", &BattleSkillDragBehaviour::skillIndex);
    s.Field("cantDragSkill", &BattleSkillDragBehaviour::cantDragSkill);
    s.Field("IsBlockedByTutorial", &BattleSkillDragBehaviour::IsBlockedByTutorial);
}

// Gives 0 when the record's cooldown at level 1 is not positive. Init uses the result as the first
// timer value, so such a skill passes the timer test in TryUseSkill from the start.
int32_t BattleSkillDragBehaviour::skillCooldown() const {
    return static_cast<int32_t>(binarySkill.cooldown._value(1) > 0 ? binarySkill.cooldown.value : 0);
}

ClientWorld* BattleSkillDragBehaviour::World() const { return PlacementScene::World(); }

// Takes the first battle entity in the world. Without a world or a battle the result is empty, and
// Update then ignores input.
std::optional<BattleInstance> BattleSkillDragBehaviour::Battle() const {
    ClientWorld* world = World();
    if (!world) return std::nullopt;
    const auto battles = world->With<BattleInstance>().Entities();
    if (battles.empty()) return std::nullopt;
    return world->Get<BattleInstance>(battles.front());
}

BattleSkillViewBehaviour* BattleSkillDragBehaviour::viewBehaviour() {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!viewBehaviour_) viewBehaviour_ = object().Get<BattleSkillViewBehaviour>();
    return viewBehaviour_.Get();
}

// ---- set-up

void BattleSkillDragBehaviour::InitSkillView(const Database::BinarySkill& binary) {
    // The order counts: Init reads the cooldown from binarySkill and creates the drag object,
    // without which LoadPreview returns. A later call skips Init's body but still replaces the
    // record and the preview.
    binarySkill = binary;
    Init();
    LoadPreview();
    if (BattleSkillViewBehaviour* view = viewBehaviour()) view->Init(binarySkill);
}

void BattleSkillDragBehaviour::Init() {
    if (isInited) return;
    dragObject = Engine::Ref<Engine::Object>(Topmost(object()).CreateChild("DragObject_" + std::to_string(skillIndex)));
    dragObject->SetActive(true);
    isInited = true;
    UpdateSkill(skillCooldown(), 0, static_cast<float>(skillCooldown()), Database::BattleInstanceStatus::Waiting);
    // The rest pose is taken once, before any tween or drag has moved the card. ReturnAnimation
    // always goes back to it, so recording it in a displaced state would shift the button for
    // good.
    startScale = transform().localScale();
    startPosition = Anchored(transform());
    selectedPosition = startPosition + Vec2(0, SkillAim::kSelectedUp);
}

void BattleSkillDragBehaviour::LoadPreview() {
    ClientWorld* world = World();
    Engine::Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets || !dragObject) return;
    previewRequest_ = LoadSkillPreview(*assets, *dragObject, binarySkill.drag_prefab, *this,
                                       [this](Engine::Object& preview) { PreviewLoaded(preview); });
}

void BattleSkillDragBehaviour::PreviewLoaded(Engine::Object& preview) {
    dragSkillParticle = preview.Get<Engine::ParticleSystem>();
    // The lists are refilled from the new preview before it is hidden, because HidePreview stops
    // and disables exactly what they hold.
    pss.clear();
    mrs.clear();
    for (const auto& system : preview.GetAllInChildren<Engine::ParticleSystem>()) pss.push_back(system);
    for (const auto& renderer : preview.GetAllInChildren<Engine::MeshRenderer>()) mrs.push_back(renderer);
    for (const auto& system : pss) {
        if (system) system->looping = true;
    }
    // The flag is cleared only to get past the early return in HidePreview; a new preview has to
    // be hidden even when the previous one already was.
    isHidden_ = false;
    HidePreview(true);
    if (const Engine::Ref<DragRadiusScale> scale = preview.Get<DragRadiusScale>()) {
        const float radius = SkillEffectRadius(binarySkill, Database::DesignData::Instance());
        if (radius > 0) scale->Scale(radius);
    }
}

void BattleSkillDragBehaviour::OnDestroy() {
    previewRequest_ = {};
    // The highlight is an entity in the client world, not a child of this button, so it has to be
    // removed by hand.
    RemoveHighlight();
    if (dragObject) Engine::Destroy(*dragObject);
}

// ---- every frame

void BattleSkillDragBehaviour::UpdateSkill(int32_t time, uint8_t myBridgesCount, float skillSpeed,
                                           Database::BattleInstanceStatus status) {
    // This is the value TryUseSkill tests: the skill can be cast once it reaches 0.
    currentTimerValue = time;
    if (BattleSkillViewBehaviour* view = viewBehaviour())
        view->UpdateSkillView(time, myBridgesCount, skillSpeed, status);
}

void BattleSkillDragBehaviour::Update() {
    // While the tutorial blocks the button, a drag in progress is neither moved nor cancelled
    // here; TutorialStopUseSkill ends one.
    if (!isInited || IsBlockedByTutorial) return;
    const auto battle = Battle();
    if (!battle) return;
    isSandbox = battle->isSandbox;
    const BattleScreen* screen = BattleScreen::Current();
    if (!SkillAim::TakesInput(battle->status, screen && screen->IsGameReloaded())) {
        // Aiming ends with the statuses that take it; nothing is cast.
        if (isDrag) CancelDrag();
        return;
    }
    ClientWorld* world = World();
    if (!world) return;
    const Input* input = PlacementScene::CurrentInput(runtime());
    if (!input) return;
    // One kind of input is used per frame, so a device that reports touches does not also run the
    // mouse path.
    if (world->platform().TouchSupported()) {
        TouchStep(*input);
    } else {
        MouseStep(*input);
    }
}

void BattleSkillDragBehaviour::TouchStep(const Input& input) {
    const auto touches = input.touches();
    if (touches.empty()) return;
    // No finger owns the button yet, so only touches that began this frame count. One inside the
    // button becomes the owner; the first one that is outside and over no interface collider is
    // kept as a possible target.
    if (currentTouchId == kNoTouch) {
        bool anyBegan = false;
        bool took = false;
        std::optional<Vec2> fieldTouch;
        for (const Engine::Touch& touch : touches) {
            if (touch.phase != Engine::TouchPhase::Began) continue;
            anyBegan = true;
            if (InsideButton(touch.position)) {
                currentTouchId = touch.id;
                touchStartPosition = touch.position;
                took = true;
            } else if (!fieldTouch && !HitsCollider(touch.position)) {
                fieldTouch = touch.position;
            }
        }
        if (!anyBegan) return;
        // With the card selected, a tap on the field takes precedence over a finger that landed on
        // the button in the same frame. A successful cast drops that finger's claim; a refusal
        // leaves it.
        if (isSelected && fieldTouch) {
            if (TryUseSkill(*fieldTouch)) currentTouchId = kNoTouch;
            return;
        }
        if (took) return;
        // A new touch that neither took the button nor served as a target puts the card back.
        Deselect(0);
        currentTouchId = kNoTouch;
        return;
    }
    const Engine::Touch* touch = input.FindTouch(currentTouchId);
    if (!touch) {
        // The owning finger is gone without an end: the drag is given up.
        CancelDrag();
        currentTouchId = kNoTouch;
        return;
    }
    if (touch->phase == Engine::TouchPhase::Moved) {
        if (isDrag) {
            Drag(touch->position);
        } else {
            // The first movement selects and starts the drag in one step; the card itself follows
            // from the next movement on.
            if (!isSelected) Select(touch->position);
            StartDrag();
        }
    } else if (touch->phase == Engine::TouchPhase::Ended || touch->phase == Engine::TouchPhase::Cancelled) {
        if (isDrag) {
            Log::Warning("StopDrag {} {}", touch->id, static_cast<int>(touch->phase));
            Release(touch->position);
        } else if (isSelected) {
            // A finger that lifts without a drag is a tap and toggles the selection, so a selected
            // card can wait for a second tap on the field.
            Log::Info("Deselect {} {}", touch->id, static_cast<int>(touch->phase));
            Deselect(0);
        } else {
            Log::Info("Select {} {}", touch->id, static_cast<int>(touch->phase));
            Select(touch->position);
        }
        currentTouchId = kNoTouch;
    }
}

void BattleSkillDragBehaviour::MouseStep(const Input& input) {
    const Vec2 mouse = input.mousePosition();
    using Engine::MouseButton;
    if (input.WasPressed(MouseButton::Primary)) {
        if (InsideButton(mouse)) {
            if (!isSelected) {
                Select(mouse);
            } else {
                Deselect(0);
            }
        } else if (isSelected) {
            if (HitsCollider(mouse)) {
                Deselect(0);
            } else if (TryUseSkill(mouse) && isSandbox) {
                Deselect(0);
            }
        }
    } else if (input.IsHeld(MouseButton::Primary)) {
        if (isSelected && isDrag) {
            Drag(mouse);
        } else if (isSelected) {
            const Vec2 moved = mouse - touchStartPosition;
            // Compares squared lengths, so a drag starts at one pixel of movement: (0.6, 0.6)
            // gives 0.72 and is still a click, (1, 0) gives 1 and drags.
            if (glm::dot(moved, moved) >= 1) StartDrag();
        } else if (isDrag) {
            Drag(mouse);
        }
    } else if (input.WasReleased(MouseButton::Primary) && isDrag) {
        Release(mouse);
    }
}

bool BattleSkillDragBehaviour::InsideButton(Vec2 screen) const {
    const Engine::RectTransform* rect = transform().rect();
    const auto local = PlacementScene::ScreenToLocal(const_cast<Engine::Runtime&>(runtime()), object(), screen);
    // Without a RectTransform, or when the point cannot be converted, the answer is false.
    return rect && local && rect->rect.Contains(*local);
}

bool BattleSkillDragBehaviour::HitsCollider(Vec2 screen) const {
    BattleScreen* battleScreen = BattleScreen::Current();
    Engine::Camera* camera = battleScreen ? battleScreen->InterfaceCamera() : nullptr;
    // Without an interface camera nothing can be hit, so points outside the button count as field.
    if (!camera) return false;
    Engine::Runtime& run = const_cast<Engine::Runtime&>(runtime());
    return !Engine::RaycastAll(run, PlacementScene::ScreenRay(run, *camera, screen), kRayLength).empty();
}

// ---- selecting and dragging

void BattleSkillDragBehaviour::Select(Vec2 pointer) {
    // Updated even when the card is already selected, so that a drag is measured from the latest
    // press.
    touchStartPosition = pointer;
    if (isSelected) return;
    isSelected = true;
    if (ClientWorld* world = World()) {
        // The old request goes before a new one is made, so this button holds at most one.
        RemoveHighlight();
        zoneHighlight = world->Create(ArenaZoneHighlight{.allZone = true});
    }
    if (!isSandbox) {
        moveTween_.Kill();
        moveTween_ =
            Tween::AnchoredY(transform(), selectedPosition.y, kRiseSeconds).Ease(Engine::Ease::InQuad).Owner(*this);
    }
}

void BattleSkillDragBehaviour::StartDrag() {
    isDrag = true;
    // Taken from where the card is now, possibly halfway through its rise, so that it does not
    // jump. The tweens are then stopped because the rise would keep writing the position that Drag
    // sets.
    startDragPosition = Anchored(transform());
    Tween::KillOf(transform());
}

void BattleSkillDragBehaviour::Drag(Vec2 pointer) {
    const float border = PlacementScene::NearBorderScreenY(runtime());
    const float scale = SkillAim::DragScale(pointer.y, border);
    SetAnchored(transform(), SkillAim::DragPosition(startDragPosition, touchStartPosition, pointer));
    transform().SetLocalScale(startScale * scale);
    // A scale of 0 means the pointer has reached the field: the preview replaces the card and a
    // release will cast. At any other scale the preview is hidden and a release returns the card.
    if (scale != 0) {
        isPointerOnField = false;
        HidePreview(false);
        return;
    }
    ShowPreview();
    // When the pointer meets no ground, the holder keeps its last position.
    if (const auto ground = GroundPoint(pointer); ground && dragObject) dragObject->transform().SetPosition(*ground);
    isPointerOnField = true;
}

std::optional<Vec3> BattleSkillDragBehaviour::GroundPoint(Vec2 pointer) const {
    auto point = PlacementScene::FieldPoint(const_cast<Engine::Runtime&>(runtime()), pointer);
    if (!point) return std::nullopt;
    // The custom point limits the aim to x at or above its x and z at or below its y. With (3,
    // -2), a pointer at x 1, z 4 is moved to 3, -2, while x 5, z -6 stays as it is.
    if (CustomSpawnPosition != Vec2(0)) {
        point->z = std::min(point->z, CustomSpawnPosition.y);
        point->x = std::max(point->x, CustomSpawnPosition.x);
    }
    return Vec3(point->x, kHolderHeight, point->z);
}

void BattleSkillDragBehaviour::Release(Vec2 pointer) {
    isDrag = false;
    if (isPointerOnField) {
        TryUseSkill(pointer);
    } else {
        Deselect(0);
    }
    // Reset only after the branch above has read it, so the next drag starts off the field.
    isPointerOnField = false;
}

void BattleSkillDragBehaviour::CancelDrag() {
    isDrag = false;
    isPointerOnField = false;
    HidePreview(false);
    Deselect(0);
}

void BattleSkillDragBehaviour::TutorialStopUseSkill() {
    if (!isDrag) return;
    isDrag = false;
    // Letting go of the finger matters: one still held down is not a new touch, so it cannot
    // resume the drag and has to be lifted and placed again.
    currentTouchId = kNoTouch;
    HidePreview(false);
    Deselect(0);
}

// ---- using

bool BattleSkillDragBehaviour::TryUseSkill(Vec2 pointer) {
    // The sandbox ignores the timer. Elsewhere a positive time left leads to the refusal below,
    // with a message at the pointer, a sound and the card's return.
    if (isSandbox || currentTimerValue <= 0) {
        if (dragObject) {
            if (const auto ground = GroundPoint(pointer)) dragObject->transform().SetPosition(*ground);
            // A fixed point overrides the pointer entirely here, while GroundPoint only limits the
            // aim with it.
            if (CustomSpawnPosition != Vec2(0))
                dragObject->transform().SetPosition(Vec3(CustomSpawnPosition.x, kHolderHeight, CustomSpawnPosition.y));
        }
        UseSkillAt(dragObject ? dragObject->transform().position() : Vec3(0));
        isSelected = false;
        RemoveHighlight();
        // The highlight goes at once, but the card's scale comes back only after a delay derived
        // from the skill's duration.
        ReturnAnimation(SkillAim::ReturnDelay(binarySkill.duration));
        if (isSandbox && dragObject) dragObject->SetActive(false);
        return true;
    }
    PopupAlertBehaviour::ShowBattlePopupAlert(runtime(), pointer.x, pointer.y, Database::Locales::Get(kRefusalText),
                                              kRefusalTime);
    if (cantDragSkill) cantDragSkill->Play();
    HidePreview(false);
    Deselect(0);
    return false;
}

void BattleSkillDragBehaviour::UseSkillAt(Vec3 position) {
    Vec2 target(position.x, position.z);
    // Used up by this cast, so the following one is aimed freely. The point's y is the field's z.
    if (CustomSpawnPosition != Vec2(0)) {
        target = CustomSpawnPosition;
        CustomSpawnPosition = Vec2(0);
    }
    ClientWorld* world = World();
    if (!world) return;
    world->ActionPlaySkill(static_cast<uint8_t>(skillIndex), target);
    HidePreview(false);
    world->TutorialTapEvent();
}

void BattleSkillDragBehaviour::Deselect(float delay) {
    isSelected = false;
    RemoveHighlight();
    ReturnAnimation(delay);
}

void BattleSkillDragBehaviour::RemoveHighlight() {
    ClientWorld* world = World();
    // The entity may already be gone: ArenaZonesBehaviour destroys the remaining requests when it
    // is destroyed. Hence the check that it is alive.
    if (world && !zoneHighlight.IsNull() && world->IsAlive(zoneHighlight)) world->Destroy(zoneHighlight);
    zoneHighlight = {};
}

void BattleSkillDragBehaviour::ReturnAnimation(float delay) {
    // Earlier tweens are stopped first, since Select's rise and a previous return would write the
    // same position and scale.
    moveTween_.Kill();
    scaleTween_.Kill();
    // The position is restored immediately, before the delay. A card dragged onto the field has
    // scale 0 and so stays invisible in its place until the sequence starts.
    SetAnchored(transform(), startPosition);
    moveTween_ = Tween::Anchored(transform(), startPosition, kRiseSeconds).Ease(Engine::Ease::OutQuad).Owner(*this);
    Engine::Sequence back(runtime());
    // After the delay the card grows to 1.05 times its normal size in 0.2 seconds and settles in
    // 0.1, so it is back 0.3 seconds after the delay ends.
    back.AppendInterval(delay)
        .Append(Tween::Scale(transform(), startScale * 1.05f, 0.2f))
        .Append(Tween::Scale(transform(), startScale, 0.1f));
    back.Ease(Engine::Ease::OutQuad).Owner(*this);
    scaleTween_ = back;
}

// ---- the preview

void BattleSkillDragBehaviour::ShowPreview() {
    // Drag calls this for each movement over the field; the flag lets only the change from hidden
    // to shown act.
    if (!isHidden_) return;
    isHidden_ = false;
    if (dragObject) dragObject->SetActive(true);
    Engine::ParticleSystem* root = dragSkillParticle.Get();
    if (!root || root->object().activeSelf()) return;
    root->object().SetActive(true);
    root->Play(true);
    SwitchPreviewParts(true);
    if (root->particleCount() == 0) root->Play(true);
    root->looping = true;
}

void BattleSkillDragBehaviour::HidePreview(bool force) {
    if (isHidden_) return;
    isHidden_ = true;
    // Switching off the holder hides the whole preview at once; force also switches off the
    // preview's root object.
    if (dragObject) dragObject->SetActive(false);
    Engine::ParticleSystem* root = dragSkillParticle.Get();
    if (!root) return;
    SwitchPreviewParts(false);
    if (force) root->object().SetActive(false);
}

void BattleSkillDragBehaviour::SwitchPreviewParts(bool on) {
    for (const auto& system : pss) {
        // The lists hold references gathered at load time, so entries that are empty by now are
        // skipped.
        if (!system) continue;
        if (on) {
            system->Play(true);
        } else {
            system->Stop(true);
        }
    }
    for (const auto& renderer : mrs) {
        if (!renderer) continue;
        renderer->SetEnabled(on);
        renderer->object().SetActive(on);
    }
}

}  // namespace Tarvex::Client
