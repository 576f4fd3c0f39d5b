#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "data/database/design_data.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/game/game_server.h"
#include "devserver/observer/observer.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

/// The observer and the game server that it arranges battles on, on a thread of their own, on real time, from
/// construction to destruction. The battle-ready reply names this game server, whatever the options say.
class ObserverThread {
public:
    /// Throws when the design does not read, the port cannot be taken or the starting profile does not load.
    ObserverThread(const CompiledDesign& design, ObserverOptions options);
    ~ObserverThread();
    ObserverThread(const ObserverThread&) = delete;
    ObserverThread& operator=(const ObserverThread&) = delete;

    uint16_t port() const { return port_; }
    uint16_t gamePort() const { return gamePort_; }

private:
    void Run();

    SystemClock clock_;
    std::unique_ptr<Database::DesignData> design_;
    std::unique_ptr<GameServer> game_;
    std::unique_ptr<Observer> observer_;
    uint16_t port_ = 0;
    uint16_t gamePort_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Tarvex::Server
