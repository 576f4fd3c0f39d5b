#include "services/adverts/advert_service.h"

namespace Tarvex::Client {

void AdvertPlaceholder::ShowRewarded() {
    if (showing_) return;
    showing_ = true;
    Shown.Invoke();
}

void AdvertPlaceholder::Finish() {
    if (!showing_) return;
    showing_ = false;
    Completed.Invoke();
}

void AdvertPlaceholder::Skip() {
    if (!showing_) return;
    showing_ = false;
    Skipped.Invoke();
}

}  // namespace Tarvex::Client
