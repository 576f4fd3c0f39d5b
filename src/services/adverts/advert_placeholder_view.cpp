#include "services/adverts/advert_placeholder_view.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace Tarvex::Client {

using namespace Engine;

void AdvertPlaceholderBehaviour::Show(AdvertPlaceholder& advert) {
    advert_ = Ref<AdvertPlaceholder>(&advert);
    remaining_ = seconds;
    ShowRemaining();
}

void AdvertPlaceholderBehaviour::Update() {
    if (!advert_) return;
    // Real time: the game may be paused or slowed while the advert plays.
    remaining_ -= time().unscaledDelta;
    if (remaining_ > 0) {
        ShowRemaining();
        return;
    }
    remaining_ = 0;
    Ref<AdvertPlaceholder> advert = advert_;
    Close();
    advert->Finish();
}

void AdvertPlaceholderBehaviour::Skip() {
    if (!advert_) return;
    Ref<AdvertPlaceholder> advert = advert_;
    Close();
    advert->Skip();
}

void AdvertPlaceholderBehaviour::OnDestroy() {
    if (Ref<AdvertPlaceholder> advert = advert_) {
        advert_ = {};
        advert->Skip();
    }
}

void AdvertPlaceholderBehaviour::ShowRemaining() {
    if (countdown) countdown->SetText(fmt::format("{}", static_cast<int>(std::ceil(remaining_))));
}

void AdvertPlaceholderBehaviour::Close() {
    advert_ = {};
    Destroy(object());
}

AdvertPlaceholderScreen::AdvertPlaceholderScreen(Runtime& runtime, AdvertPlaceholder& advert)
    : runtime_(runtime), advert_(advert) {
    advert_.Shown.Add(*this, [this] { Show(); });
}

void AdvertPlaceholderScreen::Show() {
    if (current_) return;
    Ref<Object> made = runtime_.templates().Instantiate(kTemplate);
    Ref<AdvertPlaceholderBehaviour> view =
        made ? made->Get<AdvertPlaceholderBehaviour>() : Ref<AdvertPlaceholderBehaviour>();
    if (!view) {
        // Nothing to watch or skip: the advert is skipped, so that its caller is not left waiting.
        Log::Error("the advert placeholder {} has no AdvertPlaceholderBehaviour", kTemplate);
        if (made) Destroy(*made);
        advert_.Skip();
        return;
    }
    runtime_.MakePersistent(*made);
    current_ = view;
    view->Show(advert_);
}

}  // namespace Tarvex::Client
