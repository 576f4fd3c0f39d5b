/*
 * Puts the test store's question on screen and carries the player's choice back through a
 * callback. ScreenPurchaseDialog::Ask makes the dialog from a template and hands the callback to
 * the behaviour's Show. The callback then waits in answer_ until a button or the object's
 * destruction takes it out, and whichever comes first leaves answer_ empty for the other.
 */
#include "services/store/test_store_dialog.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using namespace Engine;

void TestStoreDialogBehaviour::Show(const ProductMetadata& product, std::function<void(bool)> answer) {
    answer_ = std::move(answer);
    if (title) title->SetText(product.localizedTitle);
    if (price) price->SetText(product.localizedPriceString);
    // The panel swells from 0.85 to 1.04 of its size, then settles at 1.
    if (Ref<Object> panel = object().Find("Panel")) {
        Sequence pop;
        pop.Append(Tween::Scale(panel->transform(), 1.04f, 0.15f).From(Vec3(0.85f)).Ease(Ease::OutSine))
            .Append(Tween::Scale(panel->transform(), 1, 0.07f));
    }
}

void TestStoreDialogBehaviour::Answer(bool buy) {
    if (!answer_) return;
    auto answer = std::move(answer_);
    // Emptied before Destroy so that OnDestroy finds nothing to answer; otherwise a Buy could be
    // followed by a cancel.
    answer_ = nullptr;
    Destroy(object());
    answer(buy);
}

void TestStoreDialogBehaviour::OnDestroy() {
    if (!answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    answer(false);
}

void ScreenPurchaseDialog::Ask(const std::string& productId, const ProductMetadata& product,
                               std::function<void(bool)> answer) {
    // Nothing here resets current_; the test relies on the Ref turning empty once its dialog is
    // destroyed.
    if (current_) {
        Log::Warning("a purchase of {} is already being asked; {} is cancelled",
                     current_->title ? current_->title->text : "", productId);
        answer(false);
        return;
    }
    Ref<Object> made = runtime_.templates().Instantiate(kTemplate);
    Ref<TestStoreDialogBehaviour> dialog =
        made ? made->Get<TestStoreDialogBehaviour>() : Ref<TestStoreDialogBehaviour>();
    if (!dialog) {
        Log::Error("the test store's dialog {} has no TestStoreDialogBehaviour; {} is cancelled", kTemplate, productId);
        // Without the behaviour no button could close the object, so it is removed before the
        // purchase is cancelled.
        if (made) Destroy(*made);
        answer(false);
        return;
    }
    runtime_.MakePersistent(*made);
    current_ = dialog;
    dialog->Show(product, std::move(answer));
}

}  // namespace Tarvex::Client
