/*
 * Maps a preset name to a filled-in set of conditions. Fields a preset leaves out keep the
 * struct's defaults, and an unknown name gives an empty optional, not the clean conditions.
 */
#include "devserver/relay/network_conditions.h"

namespace Tarvex::Server {

using std::chrono::milliseconds;

std::optional<NetworkConditions> NetworkConditions::Named(std::string_view name) {
    if (name == "clean") return NetworkConditions{};
    if (name == "slow") return NetworkConditions{.delay = milliseconds(50), .loss = 0.1f, .seed = 11};
    if (name == "rough") {
        // One way takes 30 to 90 ms; a reordered datagram waits 120 ms more.
        return NetworkConditions{.delay = milliseconds(30),
                                 .jitter = milliseconds(60),
                                 .loss = 0.25f,
                                 .duplicate = 0.1f,
                                 .reorder = 0.1f,
                                 .seed = 23};
    }
    if (name == "blackout") {
        return NetworkConditions{.blackoutAfter = milliseconds(3000), .blackoutLength = milliseconds(5000), .seed = 37};
    }
    return std::nullopt;
}

}  // namespace Tarvex::Server
