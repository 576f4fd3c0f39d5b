#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "widgets/hero_icon.h"

namespace Tarvex::Client {

/// The plate under the Home stage: the deck's hero's level and names, following the profile and the hero choice.
/// A tap opens the hero window.
class HeroPlateBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroPlateBehaviour>& s);
    void Redraw();
    void Open();

    Engine::Ref<Engine::Text> Level;
    Engine::Ref<HeroNameColorBehaviour> Names;

protected:
    void Start() override;
};

}  // namespace Tarvex::Client
