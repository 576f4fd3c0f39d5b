#pragma once

#include <memory>

#include "client/app/client_world.h"
#include "engine/core/clock.h"
#include "engine/platform/fake_platform.h"
#include "tests/support/memory_content.h"

namespace Tarvex::Testing {

/// A client world over the stand-in's design files, on `platform` and `clock`, its start-up settings added to
/// `content`, which serves them until the world goes (`ForgetTestClientWorld`); `assets`, when given, are the ones
/// its systems load templates through.
std::unique_ptr<Client::ClientWorld> MakeTestClientWorld(MemoryContent& content, Engine::FakePlatform& platform,
                                                         Engine::VirtualClock& clock, Engine::Assets* assets = nullptr);
/// Destroys the world and unloads the start-up settings.
void ForgetTestClientWorld(std::unique_ptr<Client::ClientWorld>& world);

}  // namespace Tarvex::Testing
