#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace Tarvex::Engine {
class Registry;
class RenderTarget;
}  // namespace Tarvex::Engine

namespace Tarvex::App {

/// Shows one greeting at a time; `Next` moves on to the next language's.
class ShowcaseGreeting final : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShowcaseGreeting>& s) {
        s.Field("label", &ShowcaseGreeting::label);
        s.Field("greetings", &ShowcaseGreeting::greetings);
        s.Operation("Next", &ShowcaseGreeting::Next);
    }
    void Next();

private:
    void Start() override;

    Engine::Ref<Engine::Text> label;
    std::vector<std::string> greetings;
    size_t shown_ = 0;
};

/// A model at rest: it breathes (3% every 1.6 s) and sways gently about its vertical axis.
class ShowcaseIdle final : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShowcaseIdle>& s) {
        s.Field("breath", &ShowcaseIdle::breath);
        s.Field("period", &ShowcaseIdle::period);
        s.Field("sway", &ShowcaseIdle::sway);
    }

private:
    void Start() override;

    float breath = 0.03f;
    float period = 1.6f;
    /// Degrees either way.
    float sway = 12;
};

/// A card that the pointer carries. Let go over `slot`, it settles there; let go over the ground (y = 0, seen
/// through the main camera), `unit` hops to that spot, cheers if its animator can and raises `dust` as it lands,
/// and the card flies home. `status` tells what happened.
class ShowcaseCard final : public Engine::Behaviour, public Engine::DragHandler {
public:
    static void Describe(Engine::Schema<ShowcaseCard>& s) {
        s.Field("slot", &ShowcaseCard::slot);
        s.Field("unit", &ShowcaseCard::unit);
        s.Field("dust", &ShowcaseCard::dust);
        s.Field("status", &ShowcaseCard::status);
        s.Field("placedText", &ShowcaseCard::placedText);
        s.Field("movedText", &ShowcaseCard::movedText);
    }

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

private:
    void Start() override;
    /// The pointer's place in the card's parent, or none off the canvas.
    std::optional<Engine::Vec2> InParent(Engine::Vec2 screen) const;
    bool OverSlot(Engine::Vec2 screen) const;
    void FlyHome();
    void Land();

    Engine::Ref<Engine::Object> slot;
    Engine::Ref<Engine::Transform> unit;
    Engine::Ref<Engine::ParticleSystem> dust;
    Engine::Ref<Engine::Text> status;
    std::string placedText = "Placed";
    /// "{x}" and "{z}" stand for where the unit went.
    std::string movedText = "Moved to {x}, {z}";
    Engine::Vec2 home_{0};
    Engine::Vec2 grab_{0};
};

/// Films what the camera on its object sees into a texture that interface images show by the sprite's name:
/// a card's portrait of a figure that stands out of the main camera's sight.
class ShowcasePortrait final : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShowcasePortrait>& s) {
        s.Field("sprite", &ShowcasePortrait::sprite, Engine::DefinesName{Engine::NameKind::Sprite});
        s.Field("size", &ShowcasePortrait::size);
    }

private:
    void Awake() override;

    std::string sprite;
    /// In pixels.
    Engine::Vec2 size{256, 256};
    std::shared_ptr<Engine::RenderTarget> target_;
};

void RegisterShowcase(Engine::Registry& registry);

}  // namespace Tarvex::App
