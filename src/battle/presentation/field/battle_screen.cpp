/*
 * Keeps the one current battle screen for the client's lifetime, together with a tracked reference
 * to its owner, and answers which camera sees the field. From that camera, the panel container and
 * the interface it keeps a placement up to date for carrying world points to the canvas. The two
 * free functions at the end place an element by its anchors and tell whether it already stands
 * there, sharing one formula.
 */
#include "battle/presentation/field/battle_screen.h"

#include <utility>

#include "data/lifetimes.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

struct CurrentScreen {
    BattleScreen* screen = nullptr;
    Engine::Ref<const Engine::Tracked> owner;
};

/// The battle scene's screen while its owner lives.
CurrentScreen& Held() { return Database::ClientLifetime().Of<CurrentScreen>(); }

}  // namespace

BattleScreen* BattleScreen::Current() {
    CurrentScreen& held = Held();
    // The pointer is raw, so it is handed out only after the owner's reference shows that the
    // owner still lives.
    return held.owner ? held.screen : nullptr;
}

void BattleScreen::SetCurrent(BattleScreen* screen, const Engine::Tracked& owner) {
    Held() = CurrentScreen{screen, Engine::Ref<const Engine::Tracked>(&owner)};
}

Engine::Camera* BattleScreen::FieldCamera(Engine::Runtime& runtime) {
    if (Engine::Camera* camera = WorldCamera()) return camera;
    return Engine::Camera::Main(runtime).Get();
}

const PanelPlacement* BattleScreen::Placement(Engine::Runtime& runtime) {
    Engine::Camera* camera = FieldCamera(runtime);
    const Engine::Transform* container = PanelsContainer();
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime);
    // Follow takes references, so the null tests must stay before it.
    if (!camera || !container || !ui || !placement_.Follow(*camera, *container, *ui)) return nullptr;
    return &placement_;
}

void BattleScreen::Clear(const BattleScreen* screen) {
    // A screen that closes after another became current leaves the newer one in place.
    if (Held().screen == screen) Held() = {};
}

namespace {

/// The centre of the parent's rectangle, from which centred anchors measure.
Vec2 ParentCentre(const Engine::Transform& element) {
    const Engine::Transform* parent = element.parent();
    const Engine::RectTransform* rect = parent ? parent->rect() : nullptr;
    return rect ? rect->rect.Centre() : Vec2{0};
}

}  // namespace

void PlaceOnCanvas(Engine::Transform& element, Vec2 local) {
    element.SetLocalPosition({local.x, local.y, element.localPosition().z});
    // Written only when it moves: a write marks the bar for the canvas layout.
    if (!std::as_const(element).rect() || PlacedOnCanvas(element, local)) return;
    Engine::RectTransform& rect = *element.rect();
    rect.anchorMin = rect.anchorMax = Vec2{0.5f};
    // With the parent's centre at (10, 0), a local (25, 5) gives the anchored position (15, 5).
    rect.anchoredPosition = local - ParentCentre(element);
}

bool PlacedOnCanvas(const Engine::Transform& element, Vec2 local) {
    const Engine::RectTransform* now = element.rect();
    return now && now->anchorMin == Vec2{0.5f} && now->anchorMax == Vec2{0.5f} &&
           now->anchoredPosition == local - ParentCentre(element);
}

}  // namespace Tarvex::Client
