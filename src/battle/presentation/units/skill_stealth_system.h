#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/system.h"

// A unit in stealth: the server marks it with a live effect carrying EffectStealth whose `source` is the unit. Its
// view hides once for each stealth period and shows again for as long as the effect is dying.
namespace Tarvex::Client {

class AssasinBehaviour;

/// Belongs to no battle group: it runs whenever stealth effects exist.
class SkillStealthSystem : public Engine::System {
public:
    /// The units hidden now, by replication index, with the effect that hides each; it grows with them.
    const std::unordered_map<uint8_t, Engine::Entity>& hidden() const { return _hidden; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void HideNew();
    void ShowEnded();

    std::unordered_map<uint8_t, Engine::Entity> _hidden;
    std::vector<uint8_t> _new_added;
    std::vector<Engine::Ref<AssasinBehaviour>> affected;
};

}  // namespace Tarvex::Client
