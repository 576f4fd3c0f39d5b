#pragma once

#include <string>
#include <vector>

namespace Tarvex::Database {
class PlayerProfileInstance;
}

namespace Tarvex::Harness {

/// What differs between the game's profile mirror and the profile that the observer keeps, in everything the
/// wire carries: one line a difference, naming the record (and the entry of a keyed collection) and the first value
/// in it that differs, with both readings. Empty when the two are equal.
std::vector<std::string> ProfileDifferences(const Database::PlayerProfileInstance& mirror,
                                            const Database::PlayerProfileInstance& stored);

}  // namespace Tarvex::Harness
