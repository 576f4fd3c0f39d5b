#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

/// Lines below this level are not printed. Taps still receive them.
void SetPrintLevel(Level level);
/// Prints nothing at all while false, for programs that run the same code millions of times. Taps still receive.
void SetPrinting(bool on);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Receives every line while it lives, on the thread that wrote the line.
class Tap {
public:
    using Receiver = std::function<void(Level, std::string_view)>;

    explicit Tap(Receiver receiver);
    ~Tap();
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

private:
    Receiver receiver_;
};

}  // namespace Tarvex::Engine::Log
