#pragma once

#include <cstdint>

#include "engine/ecs/system.h"

namespace Tarvex::Client {

/// A system that keeps time from its own creation, in milliseconds of the client world's clock. A subclass that
/// overrides OnCreate calls this one's first.
class SinceCreationSystem : public Engine::System {
protected:
    void OnCreate() override;
    int64_t Now() const;

private:
    int64_t start_ = 0;
};

/// A connection's receive system: it notes when its transport was last heard from, for the watchdogs.
class ReceivingSystem : public SinceCreationSystem {
public:
    /// Milliseconds since the last transport event of any kind (counted from creation before the first).
    int64_t LastCommandElapsedTime() const { return Now() - lastCommandTime_; }

protected:
    /// A transport event arrived now.
    void Heard() { lastCommandTime_ = Now(); }

private:
    int64_t lastCommandTime_ = 0;
};

}  // namespace Tarvex::Client
