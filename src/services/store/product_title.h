#pragma once

#include <string>

namespace Tarvex::Client {

/// The locale key of the name that the shop gives a paid product, by its store key: a bank offer's, a special
/// offer's or a hero's title, or the battle pass's. Empty for a store key that no offer names.
std::string ProductTitleKey(const std::string& storeKey);

/// The product's name in the current language, or the store key itself when no offer names it.
std::string ProductTitle(const std::string& storeKey);

}  // namespace Tarvex::Client
