/*
 * Stands in for a platform store, with a dialog for payment and a text file for memory. The
 * constructor loads the purchases left from earlier runs, and Initialize hands them to the
 * listener. A new purchase goes from Purchase through the dialog's answer into unconfirmed_, then
 * to disk, and only then to the listener through Deliver. It leaves the map when the listener
 * accepts it or when ConfirmPendingPurchase is called later, and the file is rewritten after each
 * such change.
 */
#include "services/store/test_store.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "services/analytics/json_text.h"

namespace Tarvex::Client {
namespace {

constexpr float kDefaultPrice = 0.99f;

// Parses what follows the last underscore, and the whole rest must be a positive number.
// "zi_ze_4.99" is cut before "4.99" and costs 4.99; "gems_5x" stops at the x, so end differs from
// last and the default price applies, as it does for "gems_" and "gems_0".
float PriceOf(const std::string& productId) {
    const size_t cut = productId.rfind('_');
    if (cut == std::string::npos) return kDefaultPrice;
    float price = 0;
    const char* first = productId.data() + cut + 1;
    const char* last = productId.data() + productId.size();
    const auto [end, error] = std::from_chars(first, last, price);
    return error == std::errc() && end == last && price > 0 ? price : kDefaultPrice;
}

/// Fits one field of a line of the pending file.
bool IsPlainField(std::string_view text) {
    // Tabs separate the fields and a newline ends the record, so either inside a field would make
    // Load split the line in the wrong place.
    return !text.empty() && text.find_first_of("\t\n\r") == std::string_view::npos;
}

}  // namespace

TestStore::TestStore(std::filesystem::path pendingFile, PurchaseDialog* dialog, TitleOf titleOf)
    : file_(std::move(pendingFile)), dialog_(dialog), titleOf_(std::move(titleOf)) {
    std::random_device seed;
    // The random seed fills the bits above the low 20, and the counter starts at 1 below them:
    // seed 1 gives 0x100001. Runs thus begin in different ranges, which matters because an id
    // equal to a loaded one would overwrite that purchase in unconfirmed_.
    nextTransaction_ = (uint64_t{seed()} << 20) | 1;
    Load();
}

void TestStore::Initialize(std::vector<std::string> productIds, PurchaseListener& listener) {
    products_ = std::move(productIds);
    // The products and the listener are set before OnInitialized, so the listener can already
    // query or buy from inside that call.
    listener_ = &listener;
    listener.OnInitialized();
    // The ids are copied first because Deliver erases from unconfirmed_, which would invalidate
    // the iterator of a loop over the map itself. An id that is gone by its turn is skipped by
    // Deliver's own lookup.
    std::vector<std::string> transactions;
    for (const auto& [transaction, purchase] : unconfirmed_) transactions.push_back(transaction);
    for (const auto& transaction : transactions) Deliver(transaction);
}

std::optional<ProductMetadata> TestStore::Metadata(const std::string& productId) const {
    if (!IsAvailable(productId)) return std::nullopt;
    const float price = PriceOf(productId);
    return ProductMetadata{.localizedPriceString = fmt::format("${:.2f}", price),
                           .isoCurrencyCode = "USD",
                           .localizedTitle = titleOf_ ? titleOf_(productId) : productId,
                           .localizedDescription = "Test store product",
                           .localizedPrice = price};
}

bool TestStore::IsAvailable(const std::string& productId) const {
    return std::find(products_.begin(), products_.end(), productId) != products_.end();
}

void TestStore::Purchase(const std::string& productId) {
    if (!listener_) return;
    const auto product = Metadata(productId);
    if (!product) {
        listener_->OnPurchaseFailed(productId, "ProductUnavailable");
        return;
    }
    if (!dialog_) {
        listener_->OnPurchaseFailed(productId, "PurchasingUnavailable");
        return;
    }
    const Engine::Ref<const Engine::Tracked> alive(lifetime_);
    // The answer may come long after Purchase has returned, so the id and price are captured by
    // value. `this` is a bare pointer, so `alive` has to be tested before any member is touched.
    dialog_->Ask(productId, *product, [this, alive, productId, price = product->localizedPrice](bool buy) {
        if (!alive) return;
        if (!buy) {
            listener_->OnPurchaseFailed(productId, "UserCancelled");
            return;
        }
        // An id is used up only when the player buys; a cancelled question leaves the counter
        // alone.
        const std::string transaction = fmt::format("TS.{:016x}", nextTransaction_++);
        const std::string receipt = Json::ObjectWriter()
                                        .Raw("Store", Json::Quote(kStoreName))
                                        .Raw("TransactionID", Json::Quote(transaction))
                                        .Raw("ProductID", Json::Quote(productId))
                                        .Raw("Price", fmt::format("{}", price))
                                        .Raw("Currency", Json::Quote("USD"))
                                        .str();
        unconfirmed_[transaction] = StorePurchase{productId, receipt};
        Save();  // paid: from here the purchase survives a kill
        Deliver(transaction);
    });
}

void TestStore::Deliver(const std::string& transaction) {
    const auto found = unconfirmed_.find(transaction);
    if (found == unconfirmed_.end() || !listener_) return;
    // A copy, because the listener may call ConfirmPendingPurchase during ProcessPurchase and
    // erase the entry that `found` points to. For the same reason the erase below goes by key,
    // which does nothing if the entry has already gone.
    const StorePurchase purchase = found->second;
    if (!listener_->ProcessPurchase(purchase)) return;
    unconfirmed_.erase(transaction);
    Save();
}

// StorePurchase has no transaction field, so the entry is found by product and receipt. The
// receipt contains the transaction id, which tells two purchases of one product apart. An unknown
// purchase changes nothing and writes nothing.
void TestStore::ConfirmPendingPurchase(const StorePurchase& purchase) {
    const auto found = std::ranges::find_if(unconfirmed_, [&](const auto& entry) {
        return entry.second.productId == purchase.productId && entry.second.receipt == purchase.receipt;
    });
    if (found == unconfirmed_.end()) return;
    unconfirmed_.erase(found);
    Save();
}

void TestStore::Load() {
    const auto text = Engine::ReadFile(file_);
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find('\t');
        // A missing first tab passes npos on, so the one test below catches lines with no tab and
        // lines with a single tab.
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) {
            Log::Warning("A line of {} is not a purchase; it is skipped", file_.string());
            continue;
        }
        // The receipt is the whole rest of the line after the second tab. If an id occurs twice,
        // the later line wins.
        unconfirmed_[line.substr(0, first)] =
            StorePurchase{line.substr(first + 1, second - first - 1), line.substr(second + 1)};
    }
}

// Writes the whole map anew, so completed purchases vanish from the file by being absent. An entry
// that does not fit the line format is left out of the file but stays in memory.
void TestStore::Save() const {
    std::string text;
    for (const auto& [transaction, purchase] : unconfirmed_) {
        if (!IsPlainField(transaction) || !IsPlainField(purchase.productId) || !IsPlainField(purchase.receipt))
            continue;
        text += transaction + '\t' + purchase.productId + '\t' + purchase.receipt + '\n';
    }
    Engine::WriteFileAtomically(file_, text);
}

}  // namespace Tarvex::Client
