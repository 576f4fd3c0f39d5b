/*
 * Drives the battle screen's shared interface from the battle record held in the client world.
 * Awake resolves the canvas and cameras, remembers the top panel's start position and registers
 * this object as the current battle screen; OnDestroy withdraws that registration. Update reads
 * the record afresh and derives the status text, the frame, the sandbox controls and the result
 * zoom from it. The show, hide and set-up methods run only when called and work mostly through
 * tweens. One-shot flags keep per-battle steps from repeating, and SetStartValues clears them for
 * the next battle.
 */
#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/start_battle_animation.h"

#include <cmath>

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/screens/neighbour_views.h"
#include "battle/interface/screens/screen_access.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_source.h"
#include "data/database/locales.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Client {

using namespace Engine;
using Database::BattleInstance;
using Database::BattleInstanceStatus;

namespace {

/// World units to the local units of the top panel's parent. A canvas that follows its camera is placed only at
/// its first layout, so its scale is worked out from its camera and its scaler's reference height.
float LocalUnitsPerWorldUnit(const Object& panel) {
    const Object* parent = panel.parent();
    // Without a parent there is no scale to convert by, so one world unit counts as one local
    // unit.
    if (!parent) return 1;
    // The objects between the panel and its canvas are taken to be unscaled.
    if (const Ref<Canvas> canvas = parent->GetInParents<Canvas>(Inactive::Include);
        canvas && canvas->mode == CanvasMode::Camera && canvas->camera) {
        const Ref<CanvasScaler> scaler = canvas->object().Get<CanvasScaler>();
        const float units = scaler ? scaler->referenceResolution.y : 1080.f;
        // The height the camera sees at the canvas plane, from its vertical field of view. At
        // distance 10 and 60 degrees it is about 11.55 world units, so a reference height of 1080
        // gives about 93.5 local units per world unit, and a rise of 3 becomes about 281.
        const float height = 2 * canvas->planeDistance * std::tan(glm::radians(canvas->camera->fieldOfView) / 2);
        return height > 0 ? units / height : 1.f;
    }
    // Other canvases already carry a usable scale: 0.01 gives 100 local units per world unit. A
    // zero scale falls back to 1 instead of dividing by zero.
    const float scale = parent->transform().lossyScale().y;
    return scale != 0 ? 1 / scale : 1.f;
}

void StopFirstParticles(const Ref<Object>& frame) {
    if (!frame) return;
    // Inactive children are searched too, but only the one system found is stopped. The object
    // itself stays active, so stopping the particles does not switch the frame off.
    if (Ref<ParticleSystem> particles = frame->GetInChildren<ParticleSystem>(Inactive::Include)) particles->Stop();
}

}  // namespace

// Each string is separate from the C++ member it is bound to: renaming a member leaves the
// registered name as it was, and changing a string changes that name.
void BattleInstanceInterface::Describe(Schema<BattleInstanceInterface>& s) {
    s.Field("UpPanelRect", &BattleInstanceInterface::UpPanelRect);
    s.Field("MainCamera", &BattleInstanceInterface::MainCamera);
    s.Field("UICamera", &BattleInstanceInterface::UICamera);
    s.Field("PrepareText", &BattleInstanceInterface::PrepareText);
    s.Field("PlayerName", &BattleInstanceInterface::PlayerName);
    s.Field("EnemyName", &BattleInstanceInterface::EnemyName);
    s.Field("uimanaText", &BattleInstanceInterface::uimanaText);
    s.Field("uimanaSlider", &BattleInstanceInterface::uimanaSlider);
    s.Field("BattleFinishWindowPrefab", &BattleInstanceInterface::BattleFinishWindowPrefab);
    s.Field("deckView", &BattleInstanceInterface::deckView);
    s.Field("ManaText", &BattleInstanceInterface::ManaText);
    s.Field("Prepare", &BattleInstanceInterface::Prepare);
    s.Field("justTapOnFightButton", &BattleInstanceInterface::justTapOnFightButton);
    s.Field("SandboxInterfacePrefab", &BattleInstanceInterface::SandboxInterfacePrefab);
    s.Field("screenFrame", &BattleInstanceInterface::screenFrame);
    s.Field("endBattleSource", &BattleInstanceInterface::endBattleSource);
    s.Field("FightButton", &BattleInstanceInterface::FightButton);
    s.Field("startBattleAnimation", &BattleInstanceInterface::startBattleAnimation);
    s.Field("MinionPanelsContainer", &BattleInstanceInterface::MinionPanelsContainer);
    s.Field("CardsContainer", &BattleInstanceInterface::CardsContainer);
    DescribeNeighbours(s);
    s.Operation("OnReadyButtonClick", &BattleInstanceInterface::OnReadyButtonClick);
    s.Operation("OnFinishAnimationDone", &BattleInstanceInterface::OnFinishAnimationDone);
}

void BattleInstanceInterface::Awake() {
    if (Object* parent = object().parent()) canvas = Ref<Object>(parent);
    // The world camera belongs to the battlefield scene, which the canvas template cannot name.
    if (!MainCamera) MainCamera = Camera::Main(runtime());
    FollowTargetRect::SetMapping(this);
    // The interface draws over the world: the interface camera stacks above the world camera by its depth.
    if (MainCamera && UICamera && UICamera->depth <= MainCamera->depth) UICamera->depth = MainCamera->depth + 1;
    if (UpPanelRect && UpPanelRect->transform().rect()) {
        // The start position has to be stored before the panel is moved, because HiddenLocal adds
        // its rise to it. When the flow reports a connection to a battle already under way, the
        // panel stays at its start, with no opening slide needed to bring it in.
        upPanelStartPos_ = Vec3(UpPanelRect->transform().rect()->anchoredPosition, 0);
        const StateMachineSystem* flow = Flow();
        if (!flow || !flow->IsConnectedTooExistedBattle()) PlaceUpPanel(HiddenLocal());
    }
    SetStartValues();
    if (StateMachineSystem* flow = Flow()) Listen(flow->onRestartedBattleReady, [this] { ResetBattleInterface(); });
    BattleScreen::SetCurrent(this, *this);
}

void BattleInstanceInterface::OnDestroy() {
    BattleScreen::Clear(this);
    FollowTargetRect::SetMapping(nullptr);
}

std::optional<Vec2> BattleInstanceInterface::WorldToCanvas(Vec3 world) {
    if (!MainCamera || !canvas) return std::nullopt;
    const Vec3 screen = PlacementScene::WorldToScreen(runtime(), *MainCamera, world);
    // A negative depth means the point lies behind the camera, where its projection would land at
    // a misleading place on the canvas.
    if (screen.z < 0) return std::nullopt;
    return PlacementScene::ScreenToLocal(runtime(), *canvas, Vec2(screen));
}

Transform* BattleInstanceInterface::PanelsContainer() {
    return MinionPanelsContainer ? &MinionPanelsContainer->transform() : nullptr;
}

void BattleInstanceInterface::SetBattleTime(int32_t timer, bool isPrepare) {
    if (startBattleAnimation) startBattleAnimation->SetBattleTime(timer, isPrepare);
}

Vec3 BattleInstanceInterface::HiddenLocal() const {
    if (!UpPanelRect) return upPanelStartPos_;
    // Worked out on each call instead of being stored, so it follows the camera and canvas values
    // of that moment.
    return upPanelStartPos_ + Vec3(0, kUpPanelRise * LocalUnitsPerWorldUnit(*UpPanelRect), 0);
}

// Shared by Awake and ResetBattleInterface. It also drops the hero skills, so InitSkills has to be
// called after it for each battle; the reload flag is left untouched.
void BattleInstanceInterface::SetStartValues() {
    FinishInPorgress() = false;
    initiatedSandbox_ = false;
    zoomStarted_ = false;
    timer_ = 0;
    heroSkills_.reset();
}

std::optional<BattleInstance> BattleInstanceInterface::Battle() const {
    ClientWorld* world = World();
    if (!world) return std::nullopt;
    auto query = world->With<BattleInstance>();
    const auto entities = query.Entities();
    if (entities.empty()) return std::nullopt;
    // The first battle entity is taken, and its record is returned by value: changing the result
    // does not change the world.
    return world->Get<BattleInstance>(entities.front());
}

int32_t BattleInstanceInterface::TimeToStart() const {
    const auto battle = Battle();
    return battle && battle->status == BattleInstanceStatus::Waiting ? battle->timer : 0;
}

void BattleInstanceInterface::SetNames(const std::string& name, bool me) {
    const Ref<Text>& target = me ? PlayerName : EnemyName;
    if (!target) return;
    // A peer's name is shown as written: no markup of its own reaches the text.
    target->richText = false;
    target->SetText(Database::Locales::Get(name));
}

void BattleInstanceInterface::InitSkills(const Database::BinarySkill& skill1, const Database::BinarySkill& skill2,
                                         bool isGameReloaded) {
    isGameReloaded_ = isGameReloaded;
    heroSkills_ = std::pair{skill1, skill2};
}

void BattleInstanceInterface::InitBattleFinishWindow() {
    if (BattleFinishWindowPrefab.empty()) {
        Log::Warning("the battle interface has no finish window template");
        return;
    }
    runtime().templates().Instantiate(BattleFinishWindowPrefab, &object());
}

void BattleInstanceInterface::MoveUpPanel(Vec3 to, float seconds, Ease ease) {
    if (!UpPanelRect) return;
    // A slide still running on the panel is ended first; otherwise two tweens would write the same
    // position, for instance when hiding begins before showing has finished.
    Tween::KillOf(UpPanelRect->transform());
    Tween::Anchored(UpPanelRect->transform(), Vec2(to), seconds).Ease(ease);
}

void BattleInstanceInterface::PlaceUpPanel(Vec3 at) {
    if (!UpPanelRect || !UpPanelRect->transform().rect()) return;
    // The running slide must end before the position is set, or its next step would overwrite the
    // placement.
    Tween::KillOf(UpPanelRect->transform());
    UpPanelRect->transform().rect()->anchoredPosition = Vec2(at);
}

void BattleInstanceInterface::ShowUpPanel() { MoveUpPanel(upPanelStartPos_, kShowUpPanelSeconds, Ease::InQuad); }

void BattleInstanceInterface::HideUpPanel() { MoveUpPanel(HiddenLocal(), kHideUpPanelSeconds, Ease::OutSine); }

void BattleInstanceInterface::SetUpMinions() {
    const auto battle = Battle();
    if (!battle) return;
    // Slot 0 is the own player's in a battle of two, which is where the server keeps the start positions.
    SetupDeck(deck, battle->players.Get(battle->players.player).hand, battle->players.Get(0).positions);
}

void BattleInstanceInterface::SetupCards() { Client::SetupCards(deck); }

// Units whose Death flag is set are skipped. A hero with a looping Death clip is also left as it
// is, and one with a Victory clip plays that and goes no further. Everything else, including a
// hero without a Victory clip, falls through to the stand.
void BattleInstanceInterface::OnFinishStateChanged() {
    FinishInPorgress() = true;
    ForEachActiveUnit(runtime(), [](Animator& animator, bool hero) {
        const AnimatorController* controller = animator.controller();
        if (!controller || animator.GetBool("Death")) return;
        if (hero) {
            const auto death = controller->Clip("Death");
            if (death && death->loop()) return;
            if (controller->Clip("Victory")) {
                animator.Play("Victory");
                return;
            }
        }
        for (const char* flag : {"Landing", "Stand", "Walk", "Death", "Skill1", "Skill2"}) {
            // Controllers differ in their parameters, so each flag is checked before it is
            // cleared. Clearing them before Stand is played keeps a leftover flag, such as Walk,
            // from steering the animator out of the stand.
            if (animator.HasParameter(flag)) animator.SetBool(flag, false);
        }
        animator.Play("Stand");
        animator.SetEnabled(true);
    });
}

void BattleInstanceInterface::SetReadyButtonVisible(bool enabled) {
    if (!FightButton) return;
    if (enabled) {
        // The button must be active before it slides in, while on the way out it stays active
        // until the slide ends. The tap hint is only ever switched off here: it goes at once when
        // hiding starts, and showing the button does not bring it back.
        FightButton->SetActive(true);
    } else if (justTapOnFightButton) {
        justTapOnFightButton->SetActive(false);
    }
    Ref<Object> button = FightButton;
    Tween::AnchoredX(FightButton->transform(), enabled ? kFightShownX : kFightHiddenX, kSlideSeconds)
        .Ease(Ease::InQuad)
        .OnComplete([button, enabled] {
            // The callback holds its own reference and tests it, since the button may be gone by
            // the time the slide ends.
            if (button) button->SetActive(enabled);
        });
}

// The Fight button's active state follows the deck: on before the deck rises, off once it has
// sunk. Without a deck view, showing still activates the button but hiding leaves it alone.
// SetReadyButtonVisible writes the same state, so if both slides run together the one that ends
// last decides.
void BattleInstanceInterface::SetDeckVisible(bool visible) {
    if (visible && FightButton) FightButton->SetActive(true);
    if (!deckView) return;
    Ref<Object> button = FightButton;
    Tween::AnchoredY(deckView->transform(), visible ? kDeckShownY : kDeckHiddenY, kSlideSeconds)
        .Ease(Ease::InQuad)
        .OnComplete([button, visible] {
            if (button) button->SetActive(visible);
        });
}

void BattleInstanceInterface::OnReadyButtonClick() {
    SetReadyButtonVisible(false);
    if (ClientWorld* world = World()) world->PlayerReadyToStartBattle();
}

void BattleInstanceInterface::ResetBattleInterface() {
    SetStartValues();
    // The panel is put straight at its start, without a slide, which also ends any slide still
    // running.
    PlaceUpPanel(upPanelStartPos_);
    // Both play by being switched on: a next battle needs them off again to play them once more.
    if (screenFrame) screenFrame->SetActive(false);
    if (endBattleSource) endBattleSource->object().SetActive(false);
}

void BattleInstanceInterface::StopFrame() { StopFirstParticles(screenFrame); }

void BattleInstanceInterface::Update() {
    const auto battle = Battle();
    if (!battle) return;
    if (!initiatedSandbox_) {
        // Set whether or not the battle is a sandbox, so the check is made once per battle, on the
        // first update that finds a record.
        initiatedSandbox_ = true;
        // A tutorial battle flagged sandbox only lets its scripted skill step aim: it has no sandbox controls.
        if (battle->isSandbox && !battle->isTutorial) CreateSandboxInterface();
    }
    ShowStatus(*battle);
    // This and the next comparison rely on the order of the status values: Pause and all later
    // ones stop the frame's particles, Result and all later ones count as finished. A new status
    // must be placed in the enum with that in mind.
    if (battle->status >= BattleInstanceStatus::Pause) StopFrame();
    if (battle->status >= BattleInstanceStatus::Result) {
        // The sandbox is over: its controls leave the screen to the result window.
        if (sandboxInterface_) sandboxInterface_->SetActive(false);
        // The flag lets the glide start once; without it every update after the result would start
        // the zoom again.
        if (!zoomStarted_) {
            zoomStarted_ = true;
            StartZoomCamera(kResultZoomSeconds, 0);
        }
        // Adds up the seconds since the result was reached, as ShowStatus keeps the timer at zero
        // during play.
        timer_ += time().delta;
    }
}

void BattleInstanceInterface::CreateSandboxInterface() {
    if (!SandboxInterfacePrefab.empty())
        sandboxInterface_ = runtime().templates().Instantiate(SandboxInterfacePrefab, object().parent());
    if (Object* timerParent = TimerParent(TimerText)) timerParent->SetActive(false);
}

void BattleInstanceInterface::ShowStatus(const BattleInstance& battle) {
    const std::string timer = std::to_string(battle.timer);
    const std::string status(EnumName(battle.status));
    switch (battle.status) {
        case BattleInstanceStatus::Waiting:
        case BattleInstanceStatus::Prepare:
            if (PrepareText) PrepareText->SetText(timer);
            break;
        case BattleInstanceStatus::Playing:
            // While the battle is played the status name follows the timer after three spaces;
            // before that only the number is shown.
            if (PrepareText) PrepareText->SetText(timer + "   " + status);
            timer_ = 0;
            // The frame is only switched on here, never off, so it stays on until
            // ResetBattleInterface.
            if (battle.isAdditionalTime && screenFrame) screenFrame->SetActive(true);
            break;
        case BattleInstanceStatus::AdditionalTIme:
            if (PrepareText) PrepareText->SetText(timer + "   " + status);
            timer_ = 0;
            break;
        case BattleInstanceStatus::Dispose:
            StopFrame();
            if (endBattleSource) endBattleSource->object().SetActive(true);
            break;
        default: break;
    }
}

}  // namespace Tarvex::Client
