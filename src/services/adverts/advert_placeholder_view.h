#pragma once

#include "engine/scene/runtime.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "services/adverts/advert_service.h"

namespace Tarvex::Client {

/// The placeholder advert on screen: it counts down `seconds` and then finishes the advert, unless Skip closes it
/// first. Destroyed while the advert still shows (its scene torn down), it skips: nothing is paid for an advert
/// not watched to its end.
class AdvertPlaceholderBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<AdvertPlaceholderBehaviour>& s) {
        s.Field("countdown", &AdvertPlaceholderBehaviour::countdown);
        s.Field("seconds", &AdvertPlaceholderBehaviour::seconds);
        s.Operation("Skip", &AdvertPlaceholderBehaviour::Skip);
    }

    void Show(AdvertPlaceholder& advert);
    void Skip();
    float Remaining() const { return remaining_; }

    Engine::Ref<Engine::Text> countdown;
    float seconds = 5;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowRemaining();
    void Close();

    Engine::Ref<AdvertPlaceholder> advert_;
    float remaining_ = 0;
};

/// Puts the placeholder on screen whenever the advert asks to be shown: in the persistent scene, above every other
/// canvas, so that it serves the menu and the battle alike.
class AdvertPlaceholderScreen : public Engine::Tracked {
public:
    static constexpr const char* kTemplate = "services/advert_placeholder";

    /// `runtime` and `advert` must outlive the screen.
    AdvertPlaceholderScreen(Engine::Runtime& runtime, AdvertPlaceholder& advert);

    Engine::Ref<AdvertPlaceholderBehaviour> Current() const { return current_; }

private:
    void Show();

    Engine::Runtime& runtime_;
    AdvertPlaceholder& advert_;
    Engine::Ref<AdvertPlaceholderBehaviour> current_;
};

}  // namespace Tarvex::Client
