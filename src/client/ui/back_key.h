#pragma once

namespace Tarvex::Client {

/// Whether a press of the back key goes to the screens: not while the profile is in the battle tutorial, and not
/// while the current window is the name window or the battle start window, which keep the key to themselves (the
/// search goes on behind the battle start window, so leaving it by the key would lose the way to cancel).
bool BackKeyReachesScreens();

}  // namespace Tarvex::Client
