/*
 * Sends each message to stderr and to the registered taps. Write, Tap's constructor and its
 * destructor share one lock, so the receiver list does not change under another thread's message.
 * The print level filters stderr alone; taps receive messages of all levels.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>
#include <vector>

namespace Tarvex::Engine::Log {
namespace {

struct Output {
    Output() { logger.set_pattern("%H:%M:%S.%e %l: %v"); }

    // Recursive, so that a receiver may log in turn without locking itself out.
    std::recursive_mutex mutex;
    spdlog::logger logger{"tarvex", std::make_shared<spdlog::sinks::stderr_sink_mt>()};
    std::vector<const Tap::Receiver*> receivers;
};

Output& TheOutput() {
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static Output output;
    return output;
}

spdlog::level::level_enum ToLibraryLevel(Level level) {
    if (level == Level::Info) return spdlog::level::info;
    return level == Level::Warning ? spdlog::level::warn : spdlog::level::err;
}

}  // namespace

void Write(Level level, std::string_view message) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    output.logger.log(ToLibraryLevel(level), message);
    for (const Tap::Receiver* receiver : output.receivers) (*receiver)(level, message);
}

void SetPrintLevel(Level level) { TheOutput().logger.set_level(ToLibraryLevel(level)); }

// Switching on sets the level to Info and so replaces an earlier SetPrintLevel.
void SetPrinting(bool on) { TheOutput().logger.set_level(on ? spdlog::level::info : spdlog::level::off); }

Tap::Tap(Receiver receiver) : receiver_(std::move(receiver)) {
    const std::scoped_lock lock(TheOutput().mutex);
    // The list keeps the address of the member, so a Tap has to stay where it was made until it is
    // destroyed.
    TheOutput().receivers.push_back(&receiver_);
}

Tap::~Tap() {
    // Waits for a message under way on another thread, so the receiver is not called after it is
    // gone.
    const std::scoped_lock lock(TheOutput().mutex);
    std::erase(TheOutput().receivers, &receiver_);
}

}  // namespace Tarvex::Engine::Log
