#include "devserver/game/game_switches.h"

#include <array>
#include <utility>

namespace Tarvex::Server {

bool SetGameSwitch(GameSwitches& switches, std::string_view name, bool on) {
    const std::array<std::pair<std::string_view, bool GameSwitches::*>, 9> names{{
        {"win", &GameSwitches::win},
        {"defeat", &GameSwitches::defeat},
        {"right", &GameSwitches::rightSide},
        {"silence", &GameSwitches::silence},
        {"drop", &GameSwitches::drop},
        {"delay", &GameSwitches::delay},
        {"loss", &GameSwitches::loss},
        {"overtime", &GameSwitches::overtime},
        {"dummy", &GameSwitches::dummy},
    }};
    for (const auto& [text, field] : names) {
        if (text != name) continue;
        switches.*field = on;
        return true;
    }
    return false;
}

}  // namespace Tarvex::Server
