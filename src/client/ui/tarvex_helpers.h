#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/ecs/entity.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

/// The scene object that stands for an entity of the client world.
struct EntityObject {
    Engine::Ref<Engine::Object> object;
};

/// A part of a unit model that belongs to battle alone (damage effects, health panel, hit effects, the circle
/// under it); the menu switches these off on the hero models it shows.
class BattleOnlyPart {
public:
    virtual ~BattleOnlyPart() = default;
};

/// The client's text formatting, value rounding and small object helpers.
namespace TarvexHelpers {

/// Milliseconds of one mana unit's restore time.
inline constexpr int32_t DEFAULT_MANA_RESTORE = 3000;

/// Digits in threes from the right with a blank: 1234567 becomes "1 234 567", -1234 "-1 234".
std::string FormatByDigits(std::string_view text);
/// Cut, not rounded: floor(value × 10^n) / 10^n.
float GetNiceValue(float value, uint8_t charsAfterComma);
/// Whole seconds and "s": 2500 gives "2s".
std::string FormatTime(int32_t ms);
/// "x" and the restore count: 9000 gives "x3".
std::string FormatMana(int32_t time);
/// The first two non-zero units of days, hours, minutes, seconds: "1d. 2h. ", "5m. 7s.".
std::string BeautifullTimeText(Engine::TimeSpan span, bool absolute = true);
/// ceil(1.1^level × basicValue × 100) / 100.
float GetMinionValue(float basicValue, uint16_t level);
/// 1.1^(level − 1) × basicValue, truncated.
int32_t GetMinionValue(int32_t basicValue, uint16_t level);

/// Local position, scale and rotation.
void CopyTransform(Engine::Transform& target, const Engine::Transform& source);
/// Anchors, pivot and size of the rectangle; the local position only with `position`; scale and rotation.
void CopyRect(Engine::Transform& target, const Engine::Transform& source, bool position);
void CopyTransform(Engine::Object& target, const Engine::Object& source);

/// Enables or disables every behaviour of kind T in the object and its active children.
template <class T>
void SafeEnableComponent(Engine::Object& object, bool enable) {
    for (Engine::Ref<T>& found : object.GetAllInChildren<T>(Engine::Inactive::Skip)) {
        if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(found.Get())) behaviour->SetEnabled(enable);
    }
}

/// Plays / stops every particle system in the object and its children, inactive ones included.
void TurnParticlesOn(Engine::Object& object);
void TurnParticlesOff(Engine::Object& object);

/// Sets the alpha of the base colour (the tint that every model shader multiplies in) of the mesh renderers in the
/// object and its children, inactive ones included. Each renderer writes its own copy of its material, so nothing
/// else that draws with that material fades along; with `material`, each renderer first draws with the material of
/// that name. Without open graphics there is no material to write and nothing changes.
void SetAlpha(Engine::Object* object, float alpha, std::string_view material = {});
void SetAlpha(Engine::MeshRenderer& renderer, float alpha);
/// Switches off the battle-only parts of a hero model and stops the particle systems in it and its active children.
void DisableNonBattleHeroComponents(Engine::Object& hero);

/// Parents the scene object of `item` under that of `container` when both entities carry one in the client
/// world; true when done.
bool SetParent(Engine::Entity item, Engine::Entity container);

}  // namespace TarvexHelpers

/// Vector helpers.
namespace Vector3Extentions {
inline Vec3 AddCoords(Vec3 v, float x = 0, float y = 0, float z = 0) { return {v.x + x, v.y + y, v.z + z}; }
/// Each component replaced by the given value unless that value is 0.
inline Vec3 SwapCoords(Vec3 v, float x = 0, float y = 0, float z = 0) {
    return {x != 0 ? x : v.x, y != 0 ? y : v.y, z != 0 ? z : v.z};
}
}  // namespace Vector3Extentions

namespace FloatExtension {
inline bool AboutEquals(float a, float b, double epsilon) {
    return std::abs(static_cast<double>(a) - static_cast<double>(b)) <= epsilon;
}
}  // namespace FloatExtension

/// A holder of one character.
struct RegExp {
    explicit RegExp(char16_t v) : v(v) {}
    char16_t v;
};

}  // namespace Tarvex::Client
