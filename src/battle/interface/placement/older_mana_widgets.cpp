/*
 * Drives a set of independent mana widgets: a frame-stepped bottle flash, a fill image, a floating
 * cost label, a selection frame and single pips. The timed ones add up frame deltas themselves and
 * derive their frame or height from the total.
 */
#include "battle/interface/placement/older_mana_widgets.h"

#include <algorithm>

#include "battle/interface/placement/battle_deck_behaviour.h"
#include "battle/interface/placement/placement_scene.h"
#include "battle/presentation/field/battle_timer_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using Engine::Tween;

int ManaBottleBehaviour::totalFreeMana() const { return maxMana - BattleDeckBehaviour::totalUsedMana(); }

void BottleBlickBehaviour::Play() {
    object().SetActive(true);
    // Playing while already running restarts from zero; after a pause the elapsed time is kept and
    // the animation resumes.
    if (!paused_ || elapsed_ == 0) elapsed_ = 0;
    paused_ = false;
}

void BottleBlickBehaviour::Pause() { paused_ = true; }

int BottleBlickBehaviour::FrameAt(float elapsed, int maxFrame, float prolongator) {
    // Also rejects NaN, and prevents a division by zero. With the default 1.18, 0.5 s gives 30 /
    // 1.18 = 25.4, so frame 25; the last frame, 45, is reached after about 0.885 s and then held.
    if (!(prolongator > 0)) return maxFrame;
    return std::min(maxFrame, static_cast<int>(elapsed * Engine::GameTime::kStepsPerSecond / prolongator));
}

void BottleBlickBehaviour::Update() {
    if (paused_) return;
    elapsed_ += time().delta;
    frame_ = FrameAt(elapsed_, maxFrame, magicProlongator);
    if (auto* renderer = object().Get<Engine::MeshRenderer>().Get()) {
        renderer->material().Set(kFrameParameter, static_cast<float>(frame_));
    }
}

void BottleManaToUseBehaviour::Update() {
    if (image) image->fillAmount = std::clamp(ManaUpdateSystem::ManaSelected() / 10.f, 0.f, 1.f);
}

void SpendManaBehaviour::Init(int manaCost, Vec3 worldPoint) {
    point_ = worldPoint;
    if (text) text->SetText("-" + std::to_string(manaCost));
}

void SpendManaBehaviour::Start() {
    Tween::Scale(transform(), 1.3f, kLife).Ease(Engine::Ease::InOutFlash, 4, 0);
    // The lifetime equals the scale tween's length and the span of `LiftAt`, which climbs from 90
    // to 160 over it.
    Engine::Destroy(object(), kLife);
}

void SpendManaBehaviour::Update() {
    elapsed_ += time().delta;
    Engine::Camera* camera = PlacementScene::MainCamera(runtime());
    if (!camera || !transform().rect()) return;
    const Vec2 size = PlacementScene::ScreenSize(runtime());
    Vec2 screen(PlacementScene::WorldToScreen(runtime(), *camera, point_));
    // `std::clamp` needs its upper bound to be no less than the lower. On a 100 pixel wide screen
    // with insets of 80 on both sides, the upper bound becomes 80 instead of 20.
    screen.x = std::clamp(screen.x, limits.x, std::max(limits.x, size.x - limits.z));
    screen.y = std::clamp(screen.y, limits.y, std::max(limits.y, size.y - limits.w));
    if (const auto placed = PlacementScene::AnchoredPositionForScreen(runtime(), transform(), screen)) {
        // The lift is added after clamping and conversion because it is in canvas units, while the
        // insets are in screen pixels.
        transform().rect()->anchoredPosition = *placed + Vec2(0, LiftAt(elapsed_));
    }
}

void ManaSelectorBehaviour::Select(int start, int count, float spacing, float pipWidth, bool red) {
    object().SetActive(true);
    if (Engine::RectTransform* rect = transform().rect()) {
        rect->anchoredPosition =
            Vec2((spacing + pipWidth) * static_cast<float>(start) + DefaultPosition.x, DefaultPosition.y);
        // The last pip adds no spacing: 3 pips of width 10 with spacing 2 give 12 x 2 + 21.1 + 10
        // = 55.1.
        rect->sizeDelta.x = (spacing + pipWidth) * static_cast<float>(count - 1) + xOffset + pipWidth;
    }
    if (image) image->color = red ? redSelectorColor : Engine::Color::White();
    Tween::PunchScale(transform(), PunchPower, PunchDuration);
}

void ManaSelectorBehaviour::Deselect() {
    // The frame stays active until the punch ends, so the animation can be seen.
    Tween::PunchScale(transform(), PunchPower, PunchDuration).OnComplete([this] { object().SetActive(false); });
}

void OneManaBehaviour::SetFilled(bool filled, bool selected) {
    // Selection takes precedence over the filled state.
    Engine::Object* shown = selected ? Selected.Get() : (filled ? Filled.Get() : Empty.Get());
    for (Engine::Object* each : {Filled.Get(), Empty.Get(), Selected.Get()}) {
        if (each && each != shown) each->SetActive(false);
    }
    // A pip already in the right state returns here, so repeated calls do not replay the punch.
    if (!shown || shown->activeSelf()) return;
    shown->SetActive(true);
    Tween::PunchScale(shown->transform(), Vec3(0.015f, 0.015f, 0), 0.08f, 10, 1);
}

}  // namespace Tarvex::Client
