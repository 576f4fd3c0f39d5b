#pragma once

#include <filesystem>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Tarvex::Client {

/// The platform's game services: a signed-in user.
class GameServices : public Engine::Tracked {
public:
    /// Starts the login; one of the two events follows.
    virtual void Initialize() = 0;
    /// The signed-in user's id; empty before a login succeeded.
    virtual const std::string& UserId() const = 0;

    Engine::Event<> LoginSucceeded;
    Engine::Event<std::string> LoginFailed;
};

/// The running client's game services, while its services live; null otherwise.
GameServices* CurrentGameServices();
void SetCurrentGameServices(GameServices* services);

/// The game services of this platform: a local user whose id is made once and kept in the data folder.
class LocalGameServices : public GameServices {
public:
    static constexpr std::string_view kFileName = "game_services_user.txt";

    explicit LocalGameServices(std::filesystem::path file) : file_(std::move(file)) {}
    void Initialize() override;
    const std::string& UserId() const override { return userId_; }

private:
    std::filesystem::path file_;
    std::string userId_;
};

/// Starts the game services and logs how their login ended; nothing else depends on it.
struct GameServicesBehaviour {
    /// `services` must outlive `owner`, which holds the subscriptions.
    static void Init(GameServices& services, const Engine::Tracked& owner);
};

}  // namespace Tarvex::Client
