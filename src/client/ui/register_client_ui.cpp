/*
 * Hands the client's interface behaviours to the engine's registry, one Add call per concrete
 * type. The single function keeps no state of its own and does nothing beyond these calls, so the
 * registry passed in carries the whole result.
 */
#include "client/ui/register_client_ui.h"

#include "client/ui/debug_overlay.h"
#include "client/ui/layout_widgets.h"
#include "client/ui/loading_cover.h"
#include "client/ui/popups.h"
#include "client/ui/system_windows.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

// The list is written out by hand: a behaviour added to one of the included headers is not
// registered here until it gets its own line.
void RegisterClientUi(Engine::Registry& registry) {
    registry.Add<WindowManager>();
    registry.Add<ShrinkToFitWidth>();
    registry.Add<Render3DBehaviour>();
    registry.Add<LoadingGroup>();
    registry.Add<FaderCanvas>();
    registry.Add<BlockingScreenSingleton>();
    registry.Add<ConnectionLostBehaviour>();
    registry.Add<CrossSceneContainer>();
    registry.Add<TapToContinueBehaviour>();
    registry.Add<SpinnerBehaviour>();
    registry.Add<PopupAlertBehaviour>();
    registry.Add<ShowPopupBehaviour>();
    registry.Add<PopupMessageBehaviour>();
    registry.Add<AlertBoxBehaviour>();
    // SystemWindow is the shared base of this window and the next two and has no line itself.
    // VersionWindowBehawior derives straight from Engine::Behaviour, so it has none of their
    // opening and closing animation.
    registry.Add<ErrorWindowBehaviour>();
    registry.Add<AppExitWindowBehaviour>();
    registry.Add<AppNeedDownloadBehaviour>();
    registry.Add<VersionWindowBehawior>();
    registry.Add<TarvexButton>();
    registry.Add<ButtonPunch>();
    registry.Add<TarvexButtonPunkController>();
    registry.Add<ButtonHideAnimation>();
    registry.Add<UITimerBehaviour>();
    registry.Add<UITimerValueBehaviour>();
    registry.Add<SkewedImage>();
    registry.Add<FollowTargetRect>();
    registry.Add<DownSliderBehaviour>();
    registry.Add<CutedMaskBehaviour>();
    registry.Add<NewSubstracteBehaviour>();
    registry.Add<FadeElementBehaviour>();
    registry.Add<AlongThePathMovingTween>();
    registry.Add<LocaleBehaviour>();
    registry.Add<EmptyParticleFlagComponent>();
    registry.Add<DebugOverlay>();
    registry.Add<LoginPanel>();
}

}  // namespace Tarvex::Client
