#pragma once

#include <string>

namespace Tarvex::Engine::TestComponents {

struct Position {
    float x = 0;
    float y = 0;
};
struct Health {
    int value = 100;
};
struct Speed {
    float value = 1;
};
/// Owns memory, so that a value lost or freed twice shows under the sanitizers.
struct Label {
    std::string text;
};
struct Hero {};
struct Paused {};

}  // namespace Tarvex::Engine::TestComponents
