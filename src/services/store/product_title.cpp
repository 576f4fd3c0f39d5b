/*
 * Resolves a store key to the name shown for a paid product. The battle pass has a fixed title
 * key; otherwise banks, special offers and heroes are searched in that order and the first match
 * wins, so a key listed twice takes the earlier table's title. ProductTitle then looks the title
 * key up in the locales.
 */
#include "services/store/product_title.h"

#include "data/database/locales.h"
#include "data/database/shop_tables.h"
#include "data/database/unit_tables.h"
#include "services/store/iap_manager.h"

namespace Tarvex::Client {

namespace {
constexpr const char* kBattlePassTitle = "store:battle_pass:title";
}  // namespace

std::string ProductTitleKey(const std::string& storeKey) {
    if (storeKey.empty()) return {};
    if (storeKey == IAPManager::battle_pass) return kBattlePassTitle;
    const Database::Shop& shop = Database::Shop::Instance();
    for (const auto& [index, bank] : shop.Bank()) {
        if (bank.storeKeys.android == storeKey) return bank.title;
    }
    for (const auto& [index, offer] : shop.Actions()) {
        if (offer.store_keys.android == storeKey) return offer.title;
    }
    for (const auto& [index, hero] : Database::Heroes::Instance().List()) {
        // A hero whose price is not real is passed over before its store keys are looked at.
        if (hero.price.isReal() && hero.price.store_keys.android == storeKey) return hero.title;
    }
    return {};
}

std::string ProductTitle(const std::string& storeKey) {
    const std::string key = ProductTitleKey(storeKey);
    return key.empty() ? storeKey : Database::Locales::Get(key);
}

}  // namespace Tarvex::Client
