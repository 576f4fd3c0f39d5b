#pragma once

#include "engine/scene/object.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The full-screen effects over the menu; one of a scene: the rays and the stars of a loot box's finish.
class PostEffectsBehaviour : public Engine::SceneSingleton<PostEffectsBehaviour> {
public:
    static void Describe(Engine::Schema<PostEffectsBehaviour>& s) {
        s.Field("CenterRaysRounded", &PostEffectsBehaviour::CenterRaysRounded);
        s.Field("FullScreenStasrs", &PostEffectsBehaviour::FullScreenStasrs);
    }
    void LootBoxWindowFinish(bool enable);

    Engine::Ref<Engine::Object> CenterRaysRounded;
    Engine::Ref<Engine::Object> FullScreenStasrs;
};

}  // namespace Tarvex::Client
