/*
 * Lets the payer flag be written only while it is false, and hands the tree's decoding and
 * encoding to the namespace's functions.
 */
#include "data/profile/player_profile.h"

namespace Tarvex::Database {

void PlayerProfileInstance::payer(bool value) {
    if (_payer) return;
    Assign("payer", _payer, value);
}

bool PlayerProfileInstance::Deserialize(NetworkMessageRaw& data) { return Database::Deserialize(data, *this); }

bool PlayerProfileInstance::Serialize(NetworkMessageRaw& data) const { return Database::Serialize(data, *this); }

}  // namespace Tarvex::Database
