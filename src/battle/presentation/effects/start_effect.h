#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// The reveal of a unit that waited unseen (a stealth skill): the waiting look until the stealth ends, then its own
// look and the reveal effect. A template that sets `_wait` reveals itself at the first end of a stealth.
class StartEffect : public Tarvex::Engine::Behaviour {
public:
    static constexpr float kFlyingLift = 2.5f;

    static void Describe(Tarvex::Engine::Schema<StartEffect>& s);

    /// Switches between the waiting and the own look; nothing when the look is already so.
    void SetWait(bool value);
    void Reset();
    void SetDefaults();

    Tarvex::Engine::Ref<Tarvex::Engine::Object> StartEffectObject;
    std::string WaitMaterial = "unit_wait";
    std::string RegularMaterial;
    bool _wait = false;
    bool Flying = false;

protected:
    void Awake() override { Collect(); }

private:
    void Collect();
    bool collected_ = false;
    std::vector<Tarvex::Engine::Ref<Tarvex::Engine::MeshRenderer>> renderers_;
};
