#pragma once

#include <string>

#include "engine/core/namespace.h"

namespace Tarvex::Database {

/// The store product identifiers of a purchasable offer.
struct store_keys {
    std::string android;
    std::string ios;

    const std::string& GetStoreKey() const { return android; }
};

}  // namespace Tarvex::Database
