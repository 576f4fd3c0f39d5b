/*
 * Shows a short-lived mark at a screen point that arrives as the object's own position. Start
 * takes that point, hides the mark and schedules the removal; LateUpdate retries until the canvas
 * can be measured, then places the mark once.
 */
#include "tutorial/messages/tutorial_touch_mark.h"

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

void TutorialTouchMark::Describe(Engine::Schema<TutorialTouchMark>& s) {
    s.Field("mark", &TutorialTouchMark::mark);
    s.Field("lifetime", &TutorialTouchMark::lifetime);
}

void TutorialTouchMark::Start() {
    const Vec3 at = transform().localPosition();
    screenPoint_ = Vec2(at.x, at.y);
    transform().SetLocalPosition(Vec3(0));
    if (mark) mark->object().SetActive(false);
    Engine::Destroy(object(), lifetime);
}

// The canvas takes its size from the screen in the layout after it is made: the mark is placed then.
void TutorialTouchMark::LateUpdate() {
    if (!screenPoint_ || !mark || !mark->rect()) return;
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const std::optional<Vec2> local = ui ? ui->ScreenToLocal(object(), *screenPoint_) : std::nullopt;
    const Engine::RectTransform* canvas = transform().rect();
    if (!local || !canvas || canvas->rect.Size().x <= 0) return;
    // An anchored position counts from the anchor, so the anchor's own point is subtracted. With a
    // canvas from (-400, -300) of size (800, 600) and anchorMin (0, 0), local (100, 50) gives
    // (500, 350).
    mark->rect()->anchoredPosition = *local - (canvas->rect.min + mark->rect()->anchorMin * canvas->rect.Size());
    mark->object().SetActive(true);
    screenPoint_.reset();
}

}  // namespace Tarvex::Client
