#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace Tarvex::Engine {

/// The two-letter language of a locale name such as "pt_BR.UTF-8"; "en" for "C", "POSIX" or nothing usable.
std::string LanguageOfLocale(std::string_view locale);

/// The language the user asked the system for: LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES and LANG.
std::string SystemLanguage();

/// The id kept in `folder`, made and stored on the first call. A stored id that is not ours is replaced.
std::string LoadOrMakeDeviceId(const std::filesystem::path& folder);

/// Everything about this machine, with the id kept in `dataFolder`.
DeviceInfo ReadDeviceInfo(const std::filesystem::path& dataFolder);

}  // namespace Tarvex::Engine
