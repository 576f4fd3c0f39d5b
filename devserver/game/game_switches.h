#pragma once

#include <string_view>

namespace Tarvex::Server {

/// Outcomes and faults that a journey or a test scripts from outside, by name.
struct GameSwitches {
    bool win = false;        ///< "win": once play begins, the computer's hero falls
    bool defeat = false;     ///< "defeat": once play begins, the client's hero falls
    bool rightSide = false;  ///< "right": battles arranged from now on put the client on the right half
    bool silence = false;    ///< "silence": the server reads nothing and sends nothing, as a hung one would
    bool drop = false;       ///< "drop": every client connection is closed once
    bool delay = false;      ///< "delay": the snapshot stream stalls for a second once
    bool loss = false;       ///< "loss": one unit is left out of the stream from now on
    bool overtime = false;   ///< "overtime": battles arranged from now on reach additional time within seconds
    /// "dummy": searches from now on find the tutorial's training opponent, whose hand a journey can count on
    bool dummy = false;
    /// "specials": the computer opponent of the battles arranged from now on fields units with skills of their own
    /// (the assassin, the carrier, the drainer, the turtle, the centaur)
    bool specials = false;
    /// "hero-N": the computer opponent of the battles arranged from now on plays hero N; 0 leaves its own.
    uint16_t opponentHero = 0;
};

/// Sets the switch of that name (for "hero-N", on gives the hero and off takes it back); false, and nothing
/// changed, for a name that is none of the above.
bool SetGameSwitch(GameSwitches& switches, std::string_view name, bool on);

}  // namespace Tarvex::Server
