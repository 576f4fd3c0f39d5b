/*
 * Signs in a local user by an id kept in a file and announces the result through events.
 * GameServicesBehaviour subscribes its loggers and then starts the login; LocalGameServices reads
 * or makes the id and raises one of the two events. The current-services pointer is kept in the
 * client lifetime.
 */
#include "services/game_services/game_services.h"

#include <random>

#include <fmt/format.h>

#include "data/game_debug.h"
#include "data/lifetimes.h"
#include "engine/core/files.h"

namespace Tarvex::Client {
namespace {

/// A kept id is "L" and sixteen hex digits.
bool IsLocalUserId(std::string_view id) {
    // The length is tested first, so id[0] is not read from an empty text. A trailing line break
    // or an upper-case digit makes the id invalid.
    return id.size() == 17 && id[0] == 'L' &&
           id.substr(1).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

GameServices* CurrentGameServices() {
    return Database::ClientLifetime().Of<Database::Held<GameServices, GameServices*>>().value;
}

void SetCurrentGameServices(GameServices* services) {
    Database::ClientLifetime().Of<Database::Held<GameServices, GameServices*>>().value = services;
}

// A repeated call with an id already in memory skips the file and only raises LoginSucceeded
// again.
void LocalGameServices::Initialize() {
    if (userId_.empty()) {
        const auto kept = Engine::ReadFile(file_);
        if (kept && IsLocalUserId(*kept)) {
            userId_ = *kept;
        } else {
            std::random_device seed;
            const std::string made = fmt::format("L{:08x}{:08x}", seed(), seed());
            // The id is adopted only after it was written, so UserId stays empty when the write
            // fails and a later call tries again.
            if (!Engine::WriteFileAtomically(file_, made)) {
                LoginFailed.Invoke("the user could not be kept");
                return;
            }
            userId_ = made;
        }
    }
    LoginSucceeded.Invoke();
}

// The subscriptions come first because LocalGameServices raises its event inside Initialize; a
// handler added afterwards would miss it.
void GameServicesBehaviour::Init(GameServices& services, const Engine::Tracked& owner) {
    services.LoginSucceeded.Add(owner, [] { Database::GameDebug::Log("GameServices success auth!"); });
    services.LoginFailed.Add(owner,
                             [](const std::string&) { Database::GameDebug::LogError("GameServices failed auth!"); });
    services.Initialize();
}

}  // namespace Tarvex::Client
