#include "battle/interface/placement/hand_row_fit.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

float HandRowFit::ScaleFor(float width, float room) {
    if (!(width > 0) || !(room > 0)) return 1;
    return std::min(1.f, room / width);
}

void HandRowFit::Fit() {
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) ui->LayoutNow();
    const Engine::RectTransform* own = transform().rect();
    const Engine::Transform* parent = transform().parent();
    if (!own || !parent || !parent->rect()) return;
    const float scale = ScaleFor(own->sizeDelta.x, parent->rect()->rect.Size().x - margin);
    transform().SetLocalScale(Vec3(scale, scale, 1));
}

}  // namespace Tarvex::Client
