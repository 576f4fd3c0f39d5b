#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine::Testing {

/// A runtime on a virtual clock with one scene.
class SceneTest : public testing::Test {
protected:
    std::vector<std::string> log;  // before the runtime, which writes to it as it goes
    VirtualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.CreateScene("Test");
};

/// Writes each life-cycle call into a log as "label.Call".
class Recorder : public Behaviour {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>& log, std::string label) : log_(&log), label_(std::move(label)) {}

    void Bind(std::vector<std::string>& log, std::string label) {
        log_ = &log;
        label_ = std::move(label);
    }

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(std::string_view call) {
        if (log_) log_->push_back(label_ + "." + std::string(call));
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

}  // namespace Tarvex::Engine::Testing
