#pragma once

namespace Tarvex::Client {

/// What a target of reward particles tells the values it shows (counters, bars, rating widgets).
class IParticleReciever {
public:
    virtual ~IParticleReciever() = default;
    /// A particle has arrived; `percentageComplete` is the share of the swarm that has, 1 for the last one.
    virtual void ParticleCame(float percentageComplete) = 0;
    /// A swarm is on its way: freeze what is shown and follow the percentage from now on.
    virtual void ChangeWithParticles() = 0;
};

}  // namespace Tarvex::Client
