/*
 * Maps a switch's name to the GameSwitches member it changes. The numbered hero form is parsed
 * first and the rest is looked up in a table of member pointers; a name that matches neither
 * leaves the switches untouched.
 */
#include "devserver/game/game_switches.h"

#include <array>
#include <charconv>
#include <utility>

namespace Tarvex::Server {

bool SetGameSwitch(GameSwitches& switches, std::string_view name, bool on) {
    const std::array<std::pair<std::string_view, bool GameSwitches::*>, 10> names{{
        {"win", &GameSwitches::win},
        {"defeat", &GameSwitches::defeat},
        {"right", &GameSwitches::rightSide},
        {"silence", &GameSwitches::silence},
        {"drop", &GameSwitches::drop},
        {"delay", &GameSwitches::delay},
        {"loss", &GameSwitches::loss},
        {"overtime", &GameSwitches::overtime},
        {"dummy", &GameSwitches::dummy},
        {"specials", &GameSwitches::specials},
    }};
    constexpr std::string_view kHero = "hero-";
    if (name.starts_with(kHero)) {
        const std::string_view digits = name.substr(kHero.size());
        uint16_t hero = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), hero);
        // What follows the prefix must be one nonzero 16-bit number, also when switching off:
        // hero-12 gives 12, while hero-, hero-0, hero-12x and hero-70000 fail.
        if (error != std::errc{} || end != digits.data() + digits.size() || hero == 0) return false;
        switches.opponentHero = on ? hero : uint16_t{0};
        return true;
    }
    for (const auto& [text, field] : names) {
        if (text != name) continue;
        switches.*field = on;
        return true;
    }
    return false;
}

}  // namespace Tarvex::Server
