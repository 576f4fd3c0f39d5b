/*
 * Animates the rate-us pop-up and forwards its buttons and the back key to RateUsFlow. The flow
 * answers through Closing, which starts ScaleOut; without a flow the buttons call ScaleOut
 * directly. Awake must save the scale before Start animates towards it.
 */
#include "services/game_services/rate_us_window.h"

#include "client/app/client_world.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using namespace Engine;

void RateUsWindow::Awake() {
    if (Ref<Canvas> canvas = object().Get<Canvas>()) canvas->sortingLayer = "PopUpWindows";
    // Nothing of the pop-up shows, nor takes a touch, before it scales in.
    scale_ = Scaled().localScale();
    Scaled().SetLocalScale(Vec3(0));
    if (ClientWorld* world = ClientWorld::Instance()) {
        flow_ = std::make_unique<RateUsFlow>(*world);
        flow_->Closing.Add(*this, [this] { ScaleOut(); });
    }
}

void RateUsWindow::Start() {
    Tween::Scale(Scaled(), scale_, _showUpLasting).From(Vec3(0)).Ease(Ease::OutQuart);
    // The image's present alpha is the target, so the fade ends at the look set for it.
    if (screenBlureImage) Tween::Fade(*screenBlureImage, screenBlureImage->color.a, _showUpLasting).From(0.f);
}

void RateUsWindow::Update() {
    const UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    if (input && input->BackPressed()) CloseWindow();
}

void RateUsWindow::RedirectToDownloadNewVersion() {
    // Input that arrives during the closing animation is ignored, so the flow does not act on it
    // again.
    if (closing_) return;
    if (flow_) {
        flow_->RedirectToDownloadNewVersion();
    } else {
        ScaleOut();
    }
}

void RateUsWindow::CloseWindow() {
    if (closing_) return;
    if (flow_) {
        flow_->CloseWindow();
    } else {
        ScaleOut();
    }
}

void RateUsWindow::ScaleOut() {
    if (closing_) return;
    closing_ = true;
    if (screenBlureImage) screenBlureImage->SetEnabled(false);
    // A pop-up closed while still scaling in has a tween running on the same transform; it is
    // ended so that the two do not both drive the scale.
    Tween::KillOf(Scaled());
    // The object is destroyed only on completion, since the animation needs its transform until
    // then.
    Tween::Scale(Scaled(), Vec3(0), _showUpLasting).Ease(Ease::InQuart).OnComplete([this] { Destroy(object()); });
}

}  // namespace Tarvex::Client
