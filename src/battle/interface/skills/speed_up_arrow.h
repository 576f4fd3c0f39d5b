#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

// The arrow over a skill button that shows how much the bridges held speed the skill up.
namespace Tarvex::Client {

/// On the arrow's image: pops up with the sprite of its level, and pops away. A new level while shown goes through
/// hidden first.
class SpeedUpSkilArrowController : public Engine::Behaviour {
public:
    static constexpr Vec3 kPunch{0.35f, 0.35f, 0};
    static void Describe(Engine::Schema<SpeedUpSkilArrowController>& s) {
        s.Field("timeToShowUp", &SpeedUpSkilArrowController::timeToShowUp);
        s.Field("Arrow_1", &SpeedUpSkilArrowController::Arrow_1, Engine::NameKind::Sprite);
        s.Field("Arrow_2", &SpeedUpSkilArrowController::Arrow_2, Engine::NameKind::Sprite);
    }

    /// Shows level 1 or 2 (any other level shows 2).
    void ShowArrow(int level);
    void HireArrow() { HireArrow(nullptr); }
    /// Hides the arrow and then calls `method`, when given.
    void HireArrow(std::function<void()> method);

    bool Shown() const { return _image && _image->enabled(); }

    float timeToShowUp = 0.3f;
    std::string Arrow_1, Arrow_2;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UiImage> _image;
    Vec3 _startScale{1};
    Vec3 _punchScale{1};
    Engine::Tween tween_;
};

}  // namespace Tarvex::Client
