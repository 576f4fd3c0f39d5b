/*
 * Places the battle camera's holder to suit the shape of the screen and glides it between its
 * places. CameraPosition copies one of six scene-set position sets into `aspect`, and every place
 * is then read from that copy, so ChooseAspect has to run before a place is asked for.
 * MainCameraMoveBehaviour takes its target from there and tweens the CameraPosition's own
 * transform, the same one that the keys in Update set at once.
 */
#include "battle/presentation/field/camera_position.h"

#include "battle/presentation/field/mobile_input_manager.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {
void CameraPosition::Describe(Engine::Schema<CameraPosition>& s) {
    s.Field("aspect_21_9", &CameraPosition::aspect_21_9);
    s.Field("aspect_195_9", &CameraPosition::aspect_195_9);
    s.Field("aspect_18_9", &CameraPosition::aspect_18_9);
    s.Field("aspect_16_9", &CameraPosition::aspect_16_9);
    s.Field("aspect_16_10", &CameraPosition::aspect_16_10);
    s.Field("aspect_4_3", &CameraPosition::aspect_4_3);
}

const PositionData& CameraPosition::ForAspect(float a) const {
    // Tested from widest to narrowest, so the first bound reached wins: 2400 by 1080 is 2.22,
    // which misses 2.33 and takes the 19.5:9 set. Portrait screens fall through to 4:3.
    if (a >= 2.33f) return aspect_21_9;
    if (a >= 2.15f) return aspect_195_9;
    if (a >= 1.99f) return aspect_18_9;
    if (a >= 1.77f) return aspect_16_9;
    if (a >= 1.6f) return aspect_16_10;
    return aspect_4_3;
}

void CameraPosition::ChooseAspect() {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main(runtime());
    if (!camera) return;
    const Vec2 size = camera->ScreenSize();
    // Without a camera or a height the earlier `aspect` stays, and the division never sees zero.
    if (size.y <= 0) return;
    aspect = ForAspect(size.x / size.y);
}

Vec3 CameraPosition::GetPersentagePosition(float percent) const {
    // 75 % gives t = 0.25, a quarter of the way from preparation to start. Nothing clamps it, so
    // 120 % lands beyond preparation.
    const float t = (100 - percent) / 100;
    return aspect.prepare + (aspect.start - aspect.prepare) * t;
}

void CameraPosition::Start() {
    ChooseAspect();
    transform().SetLocalPosition(aspect.prepare);
}

void CameraPosition::Update() {
    const Engine::Input* input = MobileInputManager::Keyboard();
    if (!input) return;
    if (input->WasPressed(Engine::Key::Enter)) {
        ChooseAspect();
        transform().SetLocalPosition(aspect.start);
    }
    for (const char typed : input->text()) {
        switch (typed) {
            case 'p':
            case 'P': transform().SetLocalPosition(aspect.prepare); break;
            case 's':
            case 'S': transform().SetLocalPosition(aspect.start); break;
            case 'b':
            case 'B': transform().SetLocalPosition(aspect.battle); break;
            default: break;
        }
    }
}

void MainCameraMoveBehaviour::Describe(Engine::Schema<MainCameraMoveBehaviour>& s) {
    s.Field("cameraPosition", &MainCameraMoveBehaviour::cameraPosition);
}

void MainCameraMoveBehaviour::StartZoomCamera(float requiredTime, float distanceInPersentage) {
    if (!cameraPosition) return;
    MoveCamera(cameraPosition->GetPersentagePosition(distanceInPersentage), requiredTime);
}

void MainCameraMoveBehaviour::MoveToBattlePos(float requiredTime) {
    if (!cameraPosition) return;
    MoveCamera(cameraPosition->GetBattlePosition(), requiredTime);
}

void MainCameraMoveBehaviour::MoveCamera(Vec3 target, float requiredTime) {
    Engine::Transform& holder = cameraPosition->transform();
    // The old tween goes first, or two would write the same position. `cameraPosition` is not
    // tested here; both callers do that.
    Engine::Tween::KillOf(holder);
    Engine::Tween::MoveLocal(holder, target, requiredTime).Ease(Engine::Ease::OutSine);
}

}  // namespace Tarvex::Client
