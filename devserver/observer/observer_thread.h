#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "data/database/design_data.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/observer.h"
#include "engine/core/clock.h"

namespace Tarvex::Server {

/// The observer on a thread of its own, on real time, from construction to destruction.
class ObserverThread {
public:
    /// Throws when the design does not read, the port cannot be taken or the starting profile does not load.
    ObserverThread(const CompiledDesign& design, ObserverOptions options);
    ~ObserverThread();
    ObserverThread(const ObserverThread&) = delete;
    ObserverThread& operator=(const ObserverThread&) = delete;

    uint16_t port() const { return port_; }

private:
    void Run();

    SystemClock clock_;
    std::unique_ptr<Database::DesignData> design_;
    std::unique_ptr<Observer> observer_;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Tarvex::Server
