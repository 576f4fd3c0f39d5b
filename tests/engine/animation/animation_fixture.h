/*
 * Sets up a scene whose registry knows the animation components, a recording listener and UI
 * images, and whose templates read from content held in memory. Tests add content by path, build
 * objects, advance the runtime in fixed steps and then compare what moved or was heard.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/animation/register_animation.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "engine/scene/templates.h"
#include "engine/ui/graphic.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/memory_content.h"

namespace Tarvex::Engine::Testing {

/// Takes operations from clips and timelines and writes them down with the time they came at.
class Listener : public Behaviour {
public:
    static void Describe(Schema<Listener>& s) {
        s.Field("level", &Listener::level);
        s.Field("label", &Listener::label);
        s.Operation("Hit", &Listener::Hit);
        s.Operation("Count", &Listener::Count);
    }
    void Hit() { heard.push_back(fmt::format("Hit {:.2f}", time().time)); }
    void Count(int n) { heard.push_back(fmt::format("Count {} {:.2f}", n, time().time)); }

    float level = 0;
    std::string label;
    std::vector<std::string> heard;
};

class AnimationTest : public SceneTest {
protected:
    AnimationTest() {
        RegisterAnimation(runtime.registry());
        runtime.registry().Add<Listener>();
        runtime.registry().Add<UiImage>();
        // The templates get the address, so content that a test adds later is still found.
        runtime.templates().SetSource(&files);
    }
    // Rounds to whole steps of 1/60 s: 0.1 runs 6, and less than half a step runs none.
    void Seconds(float seconds) { runtime.RunSteps(RoundToInt(seconds * 60)); }

    Tarvex::Testing::MemoryContent files;
};

}  // namespace Tarvex::Engine::Testing
