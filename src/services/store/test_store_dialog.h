#pragma once

#include <functional>
#include <string>

#include "engine/scene/runtime.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "services/store/test_store.h"

namespace Tarvex::Client {

/// The test store's buy dialog on screen: the product's title and price, Buy and Cancel. It answers exactly once;
/// a dialog destroyed unanswered (its scene torn down) cancels, so the store never waits for ever.
class TestStoreDialogBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TestStoreDialogBehaviour>& s) {
        s.Field("title", &TestStoreDialogBehaviour::title);
        s.Field("price", &TestStoreDialogBehaviour::price);
        s.Operation("Buy", &TestStoreDialogBehaviour::Buy);
        s.Operation("Cancel", &TestStoreDialogBehaviour::Cancel);
    }

    void Show(const ProductMetadata& product, std::function<void(bool)> answer);
    void Buy() { Answer(true); }
    void Cancel() { Answer(false); }

    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> price;

protected:
    void OnDestroy() override;

private:
    void Answer(bool buy);

    std::function<void(bool)> answer_;
};

/// The test store's dialog, made in the persistent scene on its own canvas above every other, so that it serves
/// the menu and the battle alike. One question at a time: a second purchase while one is asked is cancelled.
class ScreenPurchaseDialog : public PurchaseDialog {
public:
    static constexpr const char* kTemplate = "services/test_store_dialog";

    /// `runtime` must outlive the dialog.
    explicit ScreenPurchaseDialog(Engine::Runtime& runtime) : runtime_(runtime) {}

    void Ask(const std::string& productId, const ProductMetadata& product, std::function<void(bool)> answer) override;

    /// The dialog on screen, if any.
    Engine::Ref<TestStoreDialogBehaviour> Current() const { return current_; }

private:
    Engine::Runtime& runtime_;
    Engine::Ref<TestStoreDialogBehaviour> current_;
};

}  // namespace Tarvex::Client
