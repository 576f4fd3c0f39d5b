#pragma once

#include <string>
#include <vector>

#include "client/app/setting_object.h"

namespace Tarvex::Client {

/// A settings asset with a list of tip keys. The loading cover takes its tips from the design data instead, so
/// its Init does nothing.
class LoadingTips final : public SettingObject {
public:
    /// {type: LoadingTips, tips: ["locale:101", ...]}
    void Read(const Engine::ContentNode& node);
    void Init() override {}
    /// The text of a uniformly drawn tip; empty without tips.
    std::string GetRandomTips() const;

    std::vector<std::string> tips;
};

}  // namespace Tarvex::Client
