#pragma once

namespace Tarvex::Engine {
class Transform;
}

namespace Tarvex::Client {

/// A wave effect's view, as the wave transforms feed it: its direction once, then its progress and the enemy units
/// it sweeps over every frame.
class WaveView {
public:
    virtual ~WaveView() = default;
    virtual void SetDirection(int direction) = 0;
    virtual void SetPosition(float position) = 0;
    virtual void AddEnemy(Engine::Transform& enemy) = 0;
};

}  // namespace Tarvex::Client
