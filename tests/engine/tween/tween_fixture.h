#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {

/// Steps are 1/60 s; the tweens of these tests take whole numbers of them.
constexpr int kSecond = 60;

/// A box to move and a record of the callbacks that ran, in order.
class TweenFixture : public SceneTest {
protected:
    Object& box = scene.CreateObject("Box");
    Transform& t = box.transform();
    std::vector<std::string> calls;

    void Seconds(float seconds) { runtime.RunSteps(RoundToInt(seconds * kSecond)); }
    /// A callback that records `what`.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    /// A callback that records `what` with the time it ran at.
    std::function<void()> NoteTime(std::string what) {
        return [this, what] { calls.push_back(fmt::format("{} {:.2f}", what, runtime.time().time)); };
    }
};

}  // namespace Tarvex::Engine::Testing
