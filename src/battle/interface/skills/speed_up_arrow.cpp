/*
 * Animates the arrow by scaling its transform between zero, its normal size and a slightly larger
 * punch size. Both directions share tween_, and each kills the running tween before it stores its
 * own, so two never scale the arrow together.
 */
#include "battle/interface/skills/speed_up_arrow.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

void SpeedUpSkilArrowController::Awake() {
    _image = object().Get<Engine::UiImage>();
    // The normal scale must be read before the line below sets it to zero, as both animations are
    // built from it.
    _startScale = transform().localScale();
    _punchScale = _startScale + kPunch;
    transform().SetLocalScale(Vec3(0));
    if (_image) _image->SetEnabled(false);
}

void SpeedUpSkilArrowController::ShowArrow(int level) {
    if (!_image) return;
    if (Shown()) {
        HireArrow([this, level] { ShowArrow(level); });
        return;
    }
    _image->sprite = level == 1 ? Arrow_1 : Arrow_2;
    _image->SetEnabled(true);
    tween_.Kill();
    Engine::Sequence show(runtime());
    show.Append(Engine::Tween::Scale(transform(), _punchScale, 0.75f * timeToShowUp))
        .Append(Engine::Tween::Scale(transform(), _startScale, 0.25f * timeToShowUp));
    show.Ease(Engine::Ease::OutQuart).Owner(*this);
    tween_ = show;
}

void SpeedUpSkilArrowController::HireArrow(std::function<void()> method) {
    if (!_image) return;
    tween_.Kill();
    Engine::Sequence hide(runtime());
    hide.Append(Engine::Tween::Scale(transform(), _punchScale, 0.25f * timeToShowUp))
        .Append(Engine::Tween::Scale(transform(), Vec3(0), 0.75f * timeToShowUp));
    hide.Ease(Engine::Ease::OutQuart).Owner(*this).OnComplete([this, method = std::move(method)] {
        // The image is disabled before the callback runs, so a ShowArrow waiting there finds
        // Shown() false and pops up instead of hiding again.
        if (_image) _image->SetEnabled(false);
        if (method) method();
    });
    tween_ = hide;
}

}  // namespace Tarvex::Client
