#pragma once

#include <string>
#include <vector>

#include "battle/presentation/effects/wave_view.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Material;
class Transform;
}  // namespace Tarvex::Engine

// The plague wave: the wave transforms feed it the front's x and the enemy units every frame; it drives the
// material's "_Progress" and leaves one pooled mark on each enemy the front passes.
namespace Tarvex::Client {

class WaveEffectBehaviour : public Engine::Behaviour, public WaveView {
public:
    /// A front at x = −12.5 … 12.5 is progress 0 … 1.
    static constexpr float heroPosition = 12.5f;
    static constexpr float kMarkHeight = 1.5f;
    static void Describe(Engine::Schema<WaveEffectBehaviour>& s) {
        s.Field("EffectName", &WaveEffectBehaviour::EffectName);
    }

    /// The shader's progress for a front at `x` running in `direction`.
    static float ProgressAt(float x, int direction);

    // WaveView
    void SetDirection(int direction) override;
    void SetPosition(float x) override;
    void AddEnemy(Engine::Transform& enemy) override;

    bool inited() const { return inited_; }
    float progress() const { return progress_; }
    const std::vector<Engine::Ref<Engine::Transform>>& hit() const { return targeted; }

    std::string EffectName;
    int direction = 1;
    float prevx = 0;
    float facktx = 0;
    bool transformUpdated = false;
    float diffx = 0;
    std::vector<Engine::Ref<Engine::Transform>> allenemies, infront, targeted;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FindMaterial();
    void Progress(float x);
    bool Ahead(const Engine::Transform& unit) const;
    void Mark(Engine::Transform& unit);
    void ClearLists();

    Engine::Material* material_ = nullptr;
    Engine::Ref<Engine::Behaviour> materialOwner_;
    bool inited_ = false;
    float progress_ = 0;
};

}  // namespace Tarvex::Client
