#pragma once

#include <memory>

#include "engine/scene/schema.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "services/game_services/rate_us.h"

namespace Tarvex::Client {

/// The rate-us pop-up: scales in over `_showUpLasting` seconds when made, and its two buttons rate or close it
/// through RateUsFlow; every close scales it out and destroys it. What scales is `popUp` (the window itself when
/// none is set), so that the shade behind it covers the whole screen from the first frame, fading in meanwhile. Without
/// a client world it only shows. It is the top-most pop-up while it shows, so the back key closes it as Later does (its
/// template tags it so that the key reaches nothing below).
class RateUsWindow : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RateUsWindow>& s) {
        s.Field("screenBlureImage", &RateUsWindow::screenBlureImage);
        s.Field("_showUpLasting", &RateUsWindow::_showUpLasting);
        s.Field("popUp", &RateUsWindow::popUp);
        s.Operation("RedirectToDownloadNewVersion", &RateUsWindow::RedirectToDownloadNewVersion);
        s.Operation("CloseWindow", &RateUsWindow::CloseWindow);
    }

    void RedirectToDownloadNewVersion();
    void CloseWindow();

    Engine::Ref<Engine::Graphic> screenBlureImage;
    float _showUpLasting = 0.5f;
    Engine::Ref<Engine::Transform> popUp;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ScaleOut();
    Engine::Transform& Scaled() { return popUp ? *popUp : transform(); }

    std::unique_ptr<RateUsFlow> flow_;
    Vec3 scale_{1};
    bool closing_ = false;
};

}  // namespace Tarvex::Client
