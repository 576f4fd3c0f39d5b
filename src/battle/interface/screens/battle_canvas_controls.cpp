/*
 * Holds the small behaviours around the battle's interface canvas: one builds the canvas from its
 * template, one keeps a camera rig on the world camera, one sends pause and resume, and one pulses
 * a hint hand. StaticCanvas works on its own with terrain bounds, highlights and the attached mana
 * slider. They share no state with each other; what they need comes from the client world, the
 * runtime or the fields set through their schemas.
 */
#include "battle/interface/screens/battle_canvas_controls.h"

#include "client/app/client_world.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using namespace Engine;

void BattleCanvasLoader::Awake() {
    ClientWorld* world = ClientWorld::Instance();
    Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets) {
        // Without the client's assets (a scene on its own), the template is built at once.
        runtime().templates().Instantiate(Instance, &object());
        return;
    }
    request_ = assets->Instantiate(Instance, &object());
    // The address is copied into the callback, so the log names the template that was requested
    // even if Instance changes before the load ends.
    request_->Completed.Add(*this, [address = Instance](const AssetOperation& done) {
        if (done.failed()) Log::Error("the battle canvas '{}' did not load: {}", address, done.error());
    });
}

void BattleCanvasLoader::OnDestroy() { request_ = {}; }

void FollowMainCamera::Awake() {
    mainCam = Camera::Main(runtime());
    me = object().GetInChildren<Camera>(Inactive::Include);
    // The lens is copied here once, and not at all when the rig's own child is the main camera.
    if (!mainCam || !me || mainCam.Get() == me.Get()) return;
    me->fieldOfView = mainCam->fieldOfView;
    me->nearPlane = mainCam->nearPlane;
    me->farPlane = mainCam->farPlane;
}

void FollowMainCamera::LateUpdate() {
    if (!mainCam) mainCam = Camera::Main(runtime());
    // If the main camera were the rig's own child, copying its place to the rig would move the
    // child as well, and the rig would chase itself from frame to frame.
    if (!mainCam || mainCam.Get() == me.Get()) return;
    const Transform& source = mainCam->transform();
    Transform& rig = transform();
    // The world camera draws the interface: following its shake too keeps the interface still while the field
    // trembles, and where a touch lands on it.
    const Vec3 at = source.position() + mainCam->shake;
    // World values are written as local ones, so the rig matches the camera only while its parent
    // adds no offset, turn or scale. Unchanged values are not written again.
    if (rig.localPosition() != at) rig.SetLocalPosition(at);
    if (rig.localRotation() != source.rotation()) rig.SetLocalRotation(source.rotation());
}

void PlayPauseButtonBehaviour::Pause() {
    if (ClientWorld* world = ClientWorld::Instance()) world->BattlePauseEvent(Database::PlayerGameMessage::Pause);
}

void PlayPauseButtonBehaviour::Play() {
    if (ClientWorld* world = ClientWorld::Instance()) world->BattlePauseEvent(Database::PlayerGameMessage::Resume);
}

void JustTapButtonBumpBehaviour::OnEnable() {
    // Ends the pulse of an earlier enabling, so that two loops never press the button side by
    // side.
    pulse_.Stop();
    if (skeletonAnimation && skeletonAnimation->IsReady() && !skeletonAnimation->animationName().empty()) {
        skeletonAnimation->Play(skeletonAnimation->animationName(), skeletonAnimation->loop);
    }
    // The object is passed as a parameter because the routine outlives this temporary lambda:
    // parameters are kept in the coroutine's frame, while captures would vanish with the lambda.
    // Presses fall at about 0.6 s, 2.133 s and 3.666 s.
    pulse_ = StartRoutine([](JustTapButtonBumpBehaviour* self) -> Routine {
        co_await Seconds(kFirstPress);
        for (;;) {
            if (self->buttonAnimator) self->buttonAnimator->Play("PressPunk");
            co_await Seconds(kPressEvery);
        }
    }(this));
}

void StaticCanvas::Describe(Schema<StaticCanvas>& s) {
    s.Field("Terrain", &StaticCanvas::Terrain);
    s.Field("AllyTerrain", &StaticCanvas::AllyTerrain);
    s.Field("EnemyTerrain", &StaticCanvas::EnemyTerrain);
    s.Field("floorSprite", &StaticCanvas::floorSprite);
    s.Field("FinishWindow", &StaticCanvas::FinishWindow);
    s.Field("TerrainCollider", &StaticCanvas::TerrainCollider);
    s.Field("ManaSlider", &StaticCanvas::ManaSlider);
    s.Field("ManaAttachedSlider", &StaticCanvas::ManaAttachedSlider);
    s.Field("ManaAttachedSliderNeed", &StaticCanvas::ManaAttachedSliderNeed);
}

void StaticCanvas::Awake() {
    if (!TerrainCollider && Terrain) TerrainCollider = Terrain->Get<BoxCollider>();
    if (!TerrainCollider) return;
    const Transform& box = TerrainCollider->transform();
    TerrainBoundsCentre = box.TransformPoint(TerrainCollider->centre);
    // Multiplied axis by axis: a size of (2, 1, 3) under a scale of (10, 1, 10) gives (20, 1, 30),
    // measured along the collider's own axes. Without a collider both bounds stay zero.
    TerrainBoundsSize = TerrainCollider->size * box.lossyScale();
}

void StaticCanvas::SetAttached(float cost) {
    if (!ManaAttachedSlider) return;
    ManaAttachedSlider->object().SetActive(true);
    ManaAttachedSlider->SetValue(cost);
}

void StaticCanvas::UnsetAttached() {
    if (ManaAttachedSlider) ManaAttachedSlider->object().SetActive(false);
}

void StaticCanvas::ToggleHighLight(bool all, bool on) {
    if (all) {
        if (Terrain) {
            if (Ref<MeshRenderer> renderer = Terrain->Get<MeshRenderer>()) renderer->SetEnabled(on);
        }
        return;
    }
    if (!AllyTerrain) return;
    // Inactive children are included, so a part that is switched on later already has the right
    // renderer state.
    for (Ref<MeshRenderer>& renderer : AllyTerrain->GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        renderer->SetEnabled(on);
    }
}

bool StaticCanvas::IsCasted() const {
    UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    if (!ui || !input) return false;
    const std::optional<PointerHit> hit = ui->pointers().FrontHit(input->mousePosition());
    if (!hit || !hit->element) return false;
    // The cast is unchecked and relies on the interface system reporting scene objects as hit
    // elements. Only the front hit counts, so anything of another canvas lying over this one makes
    // the answer false.
    const auto* element = static_cast<const Object*>(hit->element);
    return element == &object() || element->IsChildOf(object());
}

void StaticCanvas::ShowFinishWindow() {
    if (!FinishWindow.empty()) runtime().templates().Instantiate(FinishWindow, &object());
}

}  // namespace Tarvex::Client
