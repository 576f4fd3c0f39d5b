#pragma once

#include <string_view>

namespace Tarvex::Client {

/// The tag of a pop-up outside the window stack (a service's) that takes the back key while it shows: the key
/// closes it and reaches nothing below.
inline constexpr std::string_view kBackKeyPopUpTag = "BackKeyPopUp";

/// Whether a press of the back key goes to the screens: not while the profile is in the battle tutorial, not while
/// a pop-up tagged kBackKeyPopUpTag shows, and not while the current window is the name window or the battle start
/// window, which keep the key to themselves (the search goes on behind the battle start window, so leaving it by the
/// key would lose the way to cancel).
bool BackKeyReachesScreens();

}  // namespace Tarvex::Client
