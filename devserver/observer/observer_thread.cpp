/*
 * Steps the observer and the game server in turn on one background thread, so neither needs
 * locking against the other. The game server is built first because the observer needs both its
 * port and its pointer.
 */
#include "devserver/observer/observer_thread.h"

#include <chrono>

#include "devserver/observer/design_tables.h"
#include "engine/core/fault.h"

namespace Tarvex::Server {

namespace {
/// Short enough that an answer is never noticeably late, long enough to leave the machine alone.
constexpr auto kPollPeriod = std::chrono::milliseconds(2);
}  // namespace

ObserverThread::ObserverThread(const CompiledDesign& design, ObserverOptions options)
    : design_(ReadDesignTables(design)), game_(std::make_unique<GameServer>(clock_, *design_)) {
    options.gameServer = Engine::Endpoint::Loopback(game_->port());
    observer_ = std::make_unique<Observer>(clock_, *design_, std::move(options), game_.get());
    // Both ports are copied before the thread starts, so callers read plain fields that no longer
    // change.
    port_ = observer_->port();
    gamePort_ = game_->port();
    thread_ = std::thread([this] { Run(); });
}

ObserverThread::~ObserverThread() {
    stop_ = true;
    thread_.join();
}

void ObserverThread::Run() {
    while (!stop_) {
        Guarded("observer", [&] { observer_->Update(); });
        Guarded("game server", [&] { game_->Update(); });
        std::this_thread::sleep_for(kPollPeriod);
    }
}

}  // namespace Tarvex::Server
