#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Tarvex::Engine {
class ContentNode;
}

namespace Tarvex::Client {

/// The base of the settings assets: presentation data that artists author (colours, sprites, templates, which
/// parameters a skill shows). Every asset of the label "settings" is one; its `type` names the class. The loading
/// flow reads each and calls Init once per load.
class SettingObject {
public:
    static constexpr std::string_view kLabel = "settings";

    virtual ~SettingObject() = default;
    /// Called once after the asset is read; most assets publish themselves as their type's Instance here.
    virtual void Init() = 0;

    /// Reads a settings asset strictly, by its `type`. A ContentError names file and line of any mistake, an
    /// unknown type included.
    static std::shared_ptr<SettingObject> Read(const Engine::ContentNode& node);
};

}  // namespace Tarvex::Client
