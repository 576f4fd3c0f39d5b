/*
 * Compares the inputs of both conversions with those of the last call and rebuilds the two
 * together only on a difference, so Follow has to come before the conversions are used.
 */
#include "battle/presentation/field/panel_placement.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

bool PanelPlacement::Follow(const Engine::Camera& camera, const Engine::Transform& container,
                            const Engine::UiSystem& ui) {
    const Engine::CameraView* interface = ui.worldCamera();
    Source now{.field = camera.View(),
               .screen = camera.ScreenSize(),
               .interface = interface ? std::optional(*interface) : std::nullopt,
               .interfaceScreen = ui.screenSize(),
               .container = &container,
               .containerStamp = container.WorldStamp()};
    // While `stamp_` is 0 nothing has been built, so even inputs equal to a default Source go on.
    // An unreachable container is remembered too: the same inputs answer false again without new
    // work.
    if (stamp_ != 0 && now == source_) return toContainer_.has_value();
    source_ = std::move(now);
    field_.emplace(source_.field, source_.screen);
    toContainer_ = ui.LocalMap(container.object());
    ++stamp_;
    return toContainer_.has_value();
}

}  // namespace Tarvex::Client
