/*
 * Gathers stateless helpers for the client: number and time texts, minion values by level, and
 * changes to scene objects. The text and value functions depend only on their arguments. The scene
 * helpers work on the objects they are given, except SetParent, which finds its objects through
 * the client world. Those that deal with renderers or particles walk the whole hierarchy under an
 * object.
 */
#include "client/ui/tarvex_helpers.h"

#include <fmt/format.h>
#include <cmath>

#include "client/app/client_world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/graphics.h"

namespace Tarvex::Client::TarvexHelpers {

using namespace Engine;

// Only the digits at the very end are grouped: "1234567" becomes "1 234 567" and "Gold 12345"
// becomes "Gold 12 345", while "12345s" stays as it is.
std::string FormatByDigits(std::string_view text) {
    // A digit gets a blank after it when a positive multiple of three digits follows it up to the end.
    size_t trailingDigits = 0;
    // The cast matters because std::isdigit is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    while (trailingDigits < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[text.size() - 1 - trailingDigits]))) {
        ++trailingDigits;
    }
    const size_t runStart = text.size() - trailingDigits;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        const size_t after = text.size() - 1 - i;
        // Requiring at least one character after the digit keeps a blank off the end of the text.
        if (i >= runStart && after > 0 && after % 3 == 0) out += ' ';
    }
    return out;
}

// Rounds down, not to the nearest: with one digit 1.25 gives 1.2, and -1.25 gives -1.3.
float GetNiceValue(float value, uint8_t charsAfterComma) {
    const float scale = std::pow(10.f, static_cast<float>(charsAfterComma));
    return std::floor(value * scale) / scale;
}

std::string FormatTime(int32_t ms) { return fmt::format("{}s", ms / 1000); }

std::string FormatMana(int32_t time) { return fmt::format("x{}", time / DEFAULT_MANA_RESTORE); }

// Shows the two largest non-zero units and skips empty ones between them: 3605 s gives "1h. 5s.".
// A span shorter than a second gives an empty text, so callers must be ready for that.
std::string BeautifullTimeText(TimeSpan span, bool absolute) {
    int64_t ticks = span.count();
    if (absolute && ticks < 0) ticks = -ticks;
    const int64_t seconds = ticks / TimeSpan::period::den;
    const int64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
    static constexpr std::string_view kUnits[] = {"d. ", "h. ", "m. ", "s."};
    std::string out;
    int shown = 0;
    for (int i = 0; i < 4 && shown < 2; ++i) {
        if (parts[i] == 0) continue;
        out += fmt::format("{}{}", parts[i], kUnits[i]);
        ++shown;
    }
    return out;
}

// Rounds up to hundredths and applies the 1.1 factor `level` times, so level 1 is already raised
// once.
float GetMinionValue(float basicValue, uint16_t level) {
    return std::ceil(std::pow(1.1f, static_cast<float>(level)) * basicValue * 100) / 100;
}

// Argument type selects this overload, which counts levels differently: level 1 returns the basic
// value. The fraction is cut off, so 15 at level 2 is 16.5 and gives 16.
int32_t GetMinionValue(int32_t basicValue, uint16_t level) {
    return Truncate<int32_t>(std::pow(1.1, static_cast<double>(level) - 1) * basicValue);
}

void CopyTransform(Transform& target, const Transform& source) {
    target.SetLocalPosition(source.localPosition());
    target.SetLocalScale(source.localScale());
    target.SetLocalRotation(source.localRotation());
}

// The layout fields are copied only when both sides have a rect; scale and rotation are copied
// regardless. Without `position` the local position is not set, yet two rects still share their
// anchoredPosition.
void CopyRect(Transform& target, const Transform& source, bool position) {
    if (target.rect() && source.rect()) {
        RectTransform& to = *target.rect();
        const RectTransform& from = *source.rect();
        to.anchorMin = from.anchorMin;
        to.anchorMax = from.anchorMax;
        to.pivot = from.pivot;
        to.sizeDelta = from.sizeDelta;
        to.anchoredPosition = from.anchoredPosition;
        to.rect = from.rect;
    }
    if (position) target.SetLocalPosition(source.localPosition());
    target.SetLocalScale(source.localScale());
    target.SetLocalRotation(source.localRotation());
}

void CopyTransform(Object& target, const Object& source) { CopyRect(target.transform(), source.transform(), true); }

void SetAlpha(MeshRenderer& renderer, float alpha) {
    if (!Graphics::Current()) return;
    Material& own = renderer.material();
    // Reads the colour back and replaces only its alpha, so the tint is kept.
    own.Set("color", own.GetColor("color").WithAlpha(alpha));
}

void SetAlpha(Object* object, float alpha, std::string_view material) {
    if (!object) return;
    for (Ref<MeshRenderer>& renderer : object->GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        // The material is switched before the alpha is set, so the alpha lands on the new
        // material.
        if (!material.empty()) renderer->SetMaterialName(std::string(material));
        SetAlpha(*renderer, alpha);
    }
}

void TurnParticlesOn(Object& object) {
    for (Ref<ParticleSystem>& particles : object.GetAllInChildren<ParticleSystem>(Inactive::Include))
        particles->Play(false);
}

void TurnParticlesOff(Object& object) {
    for (Ref<ParticleSystem>& particles : object.GetAllInChildren<ParticleSystem>(Inactive::Include))
        particles->Stop(false);
}

// Unlike TurnParticlesOff, this skips inactive particle systems.
void DisableNonBattleHeroComponents(Object& hero) {
    SafeEnableComponent<BattleOnlyPart>(hero, false);
    for (Ref<ParticleSystem>& particles : hero.GetAllInChildren<ParticleSystem>(Inactive::Skip)) particles->Stop(false);
}

// Both entities need a live scene object; otherwise nothing is changed and the result is false.
bool SetParent(Entity item, Entity container) {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return false;
    EntityObject* child = world->Find<EntityObject>(item);
    EntityObject* parent = world->Find<EntityObject>(container);
    if (!child || !parent || !child->object || !parent->object) return false;
    child->object->SetParent(parent->object.Get());
    return true;
}

}  // namespace Tarvex::Client::TarvexHelpers
