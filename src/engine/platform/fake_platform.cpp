/*
 * Keeps preferences in a file only when given a folder, and records a link only after the shared
 * check accepts it.
 */
#include "engine/platform/fake_platform.h"

namespace Tarvex::Engine {

FakePlatform::FakePlatform(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
    if (!dataFolder_.empty()) preferences = Preferences(dataFolder_ / Preferences::kFileName);
}

bool FakePlatform::OpenLink(std::string_view url) {
    if (!IsOpenableLink(url)) return false;
    openedLinks.emplace_back(url);
    return true;
}

}  // namespace Tarvex::Engine
