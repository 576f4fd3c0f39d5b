#include "menu/skills/skill_views.h"

#include <charconv>
#include <optional>
#include <regex>

#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "menu/heroes/hero_window.h"
#include "menu/main/main_window.h"
#include "menu/skills/hero_skills_helper.h"
#include "menu/skills/skill_upgrade.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;
using Database::SkillParamType;

namespace {

ProfileInstance* Mirror() { return ProfileOrNull(); }

float ReadFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

uint8_t LevelOf(const Database::PlayerProfileHero* hero) { return hero ? hero->level() : uint8_t{1}; }

}  // namespace

SkillParams SkillParamValues(const Database::BinarySkill& skill, uint8_t level) {
    const HeroSkillsParamConfig* config = HeroSkillsParamConfig::Instance();
    if (!config) return {};
    return config->GetSkillParamValues(skill, level, HeroSkillsHelper());
}

std::optional<std::string> BracketedTitle(const std::string& title) {
    static const std::regex kBracketed(R"(\[([^\]]*)\])");
    std::optional<std::string> last;
    for (auto it = std::sregex_iterator(title.begin(), title.end(), kBracketed); it != std::sregex_iterator(); ++it) {
        last = (*it)[1].str();
    }
    return last;
}

std::string TwoLineDescription(const std::string& description) {
    const size_t first = description.find('.');
    if (first == std::string::npos) return description;
    const size_t second = description.find('.', first + 1);
    const std::string head = description.substr(0, first);
    std::string tail =
        description.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // The second sentence starts its own line.
    tail.erase(0, tail.find_first_not_of(' '));
    return head + "\n" + tail;
}

// ---- SkillViewBehaviour ----

void SkillViewBehaviour::Describe(Schema<SkillViewBehaviour>& s) {
    s.Field("Icon", &SkillViewBehaviour::Icon);
    s.Field("Frame", &SkillViewBehaviour::Frame);
}

void SkillViewBehaviour::Init(const Database::BinarySkill& skill) {
    if (!Icon) return;
    const VisualContent* visual = VisualContent::Instance();
    ShowPicture(*Icon, visual && !skill.icon.empty() ? visual->SkillsIconsAtlas + skill.icon : "");
}

void SkillViewBehaviour::MakeGray(bool toggle) {
    if (Icon) SetGray(Icon->object(), toggle);
    if (Frame) SetGray(Frame->object(), toggle);
}

// ---- SkillParametrBehavior ----

void SkillParametrBehavior::Describe(Schema<SkillParametrBehavior>& s) {
    s.Field("icon", &SkillParametrBehavior::icon);
    s.Field("title", &SkillParametrBehavior::title);
    s.Field("parametrValue", &SkillParametrBehavior::parametrValue);
}

void SkillParametrBehavior::SetData(SkillParamType kind, const std::string& text) {
    type = kind;
    value = text;
    ViewData(kind, text);
}

void SkillParametrBehavior::ViewData(SkillParamType kind, const std::string& text) {
    const SkillParamsConfig* config = SkillParamsConfig::Instance();
    if (!config) return;
    const SkillStaticParam entry = config->GetSkillParamByType(kind);
    if (title) title->SetText(Database::Locales::Get(entry.FullTitle.empty() ? entry.ShortTitle : entry.FullTitle));
    if (icon && !entry.icon.empty()) ShowPicture(*icon, entry.icon);
    if (parametrValue) {
        const std::string tail =
            entry.additionalTailToValue.empty() ? std::string{} : Database::Locales::Get(entry.additionalTailToValue);
        parametrValue->SetText(tail.empty() ? text : text + " " + tail);
    }
}

float SkillParametrBehavior::PrevValue() const {
    const std::string shown = parametrValue ? parametrValue->text : value;
    size_t digits = 0;
    while (digits < shown.size() && (std::isalnum(static_cast<unsigned char>(shown[digits])) || shown[digits] == '_')) {
        ++digits;
    }
    return ReadFloat(std::string_view(shown).substr(0, digits));
}

float SkillParametrBehavior::NextValue() const { return ReadFloat(value); }

std::string SkillParametrBehavior::GetStrAddData() const {
    const SkillParamsConfig* config = SkillParamsConfig::Instance();
    if (!config) return {};
    const SkillStaticParam entry = config->GetSkillParamByType(type);
    return entry.additionalTailToValue.empty() ? std::string{} : Database::Locales::Get(entry.additionalTailToValue);
}

std::vector<Ref<SkillParametrBehavior>> MakeRows(Behaviour& owner, Object* parent, const std::string& rowTemplate,
                                                 const SkillParams& params) {
    std::vector<Ref<SkillParametrBehavior>> rows;
    if (!parent) return rows;
    while (parent->childCount() > 0) DestroyNow(parent->child(parent->childCount() - 1));
    for (const auto& [type, text] : params) {
        const Ref<Object> made = owner.runtime().templates().Instantiate(rowTemplate, parent);
        const Ref<SkillParametrBehavior> row = made ? made->Get<SkillParametrBehavior>() : Ref<SkillParametrBehavior>();
        if (!row) continue;
        made->SetName("Param" + std::to_string(static_cast<int32_t>(type)));
        row->SetData(type, text);
        rows.push_back(row);
    }
    return rows;
}

// ---- ShortInfoSkillView ----

void ShortInfoSkillView::Describe(Schema<ShortInfoSkillView>& s) {
    s.Field("title", &ShortInfoSkillView::title);
    s.Field("parametersLayout", &ShortInfoSkillView::parametersLayout);
    s.Field("rowTemplate", &ShortInfoSkillView::rowTemplate);
}

void ShortInfoSkillView::SetData(const Database::BinarySkill& skill, uint8_t level) {
    if (title) {
        if (const auto part = BracketedTitle(skill.title)) title->SetText(Database::Locales::Get(*part));
    }
    MakeRows(*this, parametersLayout.Get(), rowTemplate, SkillParamValues(skill, level));
}

// ---- HeroWindowSkillItemBehaviour ----

void HeroWindowSkillItemBehaviour::Describe(Schema<HeroWindowSkillItemBehaviour>& s) {
    s.Field("view", &HeroWindowSkillItemBehaviour::view);
    s.Field("title", &HeroWindowSkillItemBehaviour::title);
    s.Field("shortInfo", &HeroWindowSkillItemBehaviour::shortInfo);
    s.Field("Lock", &HeroWindowSkillItemBehaviour::Lock);
    s.Field("paramsLayout", &HeroWindowSkillItemBehaviour::paramsLayout);
}

void HeroWindowSkillItemBehaviour::Init(uint16_t index, const Database::PlayerProfileHero* playerHero) {
    if (Lock) Lock->SetActive(!playerHero);
    if (paramsLayout) paramsLayout->SetActive(playerHero != nullptr);
    const Database::BinarySkill* skill = Database::Skills::Instance().Find(index);
    if (!skill) return;
    if (title) title->SetText(Database::Locales::Get(skill->title));
    if (view) {
        view->Init(*skill);
        view->MakeGray(!playerHero);
    }
    if (playerHero && shortInfo) shortInfo->SetData(*skill, playerHero->level());
}

// ---- FullSkillInfoBehavior ----

void FullSkillInfoBehavior::Describe(Schema<FullSkillInfoBehavior>& s) {
    s.Field("title", &FullSkillInfoBehavior::title);
    s.Field("description", &FullSkillInfoBehavior::description);
    s.Field("freeText", &FullSkillInfoBehavior::freeText);
    s.Field("levelText", &FullSkillInfoBehavior::levelText);
    s.Field("parametrsParent", &FullSkillInfoBehavior::parametrsParent);
    s.Field("upgradeEffect", &FullSkillInfoBehavior::upgradeEffect);
    s.Field("rowTemplate", &FullSkillInfoBehavior::rowTemplate);
    s.Field("upgradeButton", &FullSkillInfoBehavior::upgradeButton);
}

bool FullSkillInfoBehavior::CanUpdate() const {
    const ProfileInstance* profile = Mirror();
    return profile && heroLevel < profile->Level().level();
}

void FullSkillInfoBehavior::AddSkillParametr(SkillParamType type, const std::string& value) {
    parametrs.emplace_back(type, value);
}

void FullSkillInfoBehavior::SetData(const std::string& titleKey, const std::string& descriptionKey,
                                    const Database::PlayerProfileHero* playerHero) {
    heroLevel = LevelOf(playerHero);
    titleStr = Database::Locales::Get(titleKey);
    descriptionStr = Database::Locales::Get(descriptionKey);
    SetSkillTitle(titleStr);
    SetSkillDescription(descriptionStr);
    SetAllSkillParametrs();
    UpdateButtonView(CanUpdate());
    if (upgradeButton) upgradeButton->object().SetActive(playerHero != nullptr);
    if (!playerHero && freeText) freeText->SetText("");
}

void FullSkillInfoBehavior::Upd(uint8_t level) {
    heroLevel = level;
    SetSkillTitle(titleStr);
    SetSkillDescription(descriptionStr);
    // The rows are refilled in place; a pair beyond them is skipped.
    for (size_t i = 0; i < parametrs.size() && i < tempParams.size(); ++i) {
        if (tempParams[i]) tempParams[i]->SetData(parametrs[i].first, parametrs[i].second);
    }
    UpdateButtonView(CanUpdate());
    parametrs.clear();
}

void FullSkillInfoBehavior::SetSkillTitle(const std::string& text) {
    if (!title) return;
    title->SetText(BracketedTitle(text).value_or(text));
}

void FullSkillInfoBehavior::SetSkillDescription(const std::string& text) {
    if (description) description->SetText(TwoLineDescription(text));
}

void FullSkillInfoBehavior::SetAllSkillParametrs() {
    tempParams = MakeRows(*this, parametrsParent.Get(), rowTemplate, parametrs);
    parametrs.clear();
}

std::vector<Ref<Animator>> FullSkillInfoBehavior::GetParams() const {
    std::vector<Ref<Animator>> animators;
    for (const Ref<SkillParametrBehavior>& row : tempParams) {
        if (!row) continue;
        if (const Ref<Animator> animator = row->object().Get<Animator>()) animators.push_back(animator);
    }
    return animators;
}

void FullSkillInfoBehavior::UpdateButtonView(bool canUpdate) {
    const bool can = CanUpdate();
    if (levelText) levelText->SetText(std::to_string(heroLevel));
    if (upgradeButton) upgradeButton->SetGrayMaterial(!can);
    if (upgradeEffect) upgradeEffect->SetActive(canUpdate);
    if (freeText) freeText->SetText(Database::Locales::Get(can ? "locale:1090" : "locale:892"));
}

// ---- SkillWindowBehaviour ----

void SkillWindowBehaviour::Describe(Schema<SkillWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &SkillWindowBehaviour::WindowAnimator);
    s.Field("mainTitle", &SkillWindowBehaviour::mainTitle);
    s.Field("skill1", &SkillWindowBehaviour::skill1);
    s.Field("skill2", &SkillWindowBehaviour::skill2);
    s.Field("fullSkills", &SkillWindowBehaviour::fullSkills);
    s.Operation("MissClick", &SkillWindowBehaviour::MissClick);
    s.Operation("UpdateSkill1", &SkillWindowBehaviour::UpdateSkill1);
    s.Operation("UpdateSkill2", &SkillWindowBehaviour::UpdateSkill2);
}

void SkillWindowBehaviour::Init(std::function<void()> callback) {
    for (size_t slot = 0; slot < fullSkills.size(); ++slot) {
        const Ref<FullSkillInfoBehavior>& panel = fullSkills[slot];
        if (!panel || !panel->upgradeButton || !panel->upgradeButton->button) continue;
        panel->upgradeButton->button->SuccessClickEvent.Add(*this, [this, slot] { UpdateSkill(slot); });
    }
    if (callback) callback();
    if (ProfileInstance* profile = Mirror()) Listen(profile->PlayerProfileUpdated, [this] { UpdateAll(); });
}

void SkillWindowBehaviour::SelfOpen() {
    const ProfileInstance* profile = Mirror();
    chosenHero = profile ? profile->SelectedHero() : uint16_t{0};
    if (const auto* heroWindow = dynamic_cast<const HeroWindowBehaviour*>(parent.Get())) {
        chosenHero = heroWindow->GetCurrentHero();
    }
    InitData(chosenHero);
    SetSkills();
    SkillAdditionalData();
    object().SetActive(true);
    // A show that ended switched itself off; opening the window arms it again for the next profile.
    for (const Ref<FullSkillInfoBehavior>& panel : fullSkills) {
        if (!panel) continue;
        if (const Ref<SkillUpgradeBehaviour> show = panel->object().Get<SkillUpgradeBehaviour>())
            show->SetEnabled(true);
    }
    if (WindowAnimator) WindowAnimator->Play("Open");
}

void SkillWindowBehaviour::SelfClose() {
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        object().SetActive(false);
    }
}

void SkillWindowBehaviour::MissClick() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

void SkillWindowBehaviour::InitData(uint16_t hero) {
    binaryHero = {};
    owned = false;
    heroSkills = {};
    const ProfileInstance* profile = Mirror();
    if (const Database::BinaryHero* record = Database::Heroes::Instance().Find(hero)) {
        binaryHero = *record;
        owned = profile && profile->GetPlayerHero(hero, playerHero);
        if (Database::Entities::Instance().Find(record->minion)) {
            if (auto skills = Database::Components::Instance().Get<Database::MinionSkills>().Find(record->minion)) {
                heroSkills = *skills;
            }
        }
    }
    if (mainTitle) mainTitle->SetText(binaryHero.index ? binaryHero.GetTitle() : Database::Locales::Get(std::nullopt));
}

void SkillWindowBehaviour::SetSkills() {
    if (skill1) skill1->Init(heroSkills.skill1, Owned());
    if (skill2) skill2->Init(heroSkills.skill2, Owned());
}

template <class F>
void SkillWindowBehaviour::ForSkills(F&& f) {
    const uint16_t slots[] = {heroSkills.skill1, heroSkills.skill2, heroSkills.skill3};
    for (size_t slot = 0; slot < std::size(slots); ++slot) {
        const Database::BinarySkill* skill = Database::Skills::Instance().Find(slots[slot]);
        // A panel for each of the hero's skills; a skill beyond them is not shown.
        if (!skill || slot >= fullSkills.size() || !fullSkills[slot]) continue;
        f(*fullSkills[slot], *skill, owned ? playerHero.level() : uint8_t{1});
    }
}

void SkillWindowBehaviour::SkillAdditionalData() {
    ForSkills([this](FullSkillInfoBehavior& panel, const Database::BinarySkill& skill, uint8_t level) {
        for (const auto& [type, text] : SkillParamValues(skill, level)) panel.AddSkillParametr(type, text);
        panel.SetData(skill.title, skill.description, Owned());
    });
}

void SkillWindowBehaviour::SkillUpdAdditionalData() {
    ForSkills([](FullSkillInfoBehavior& panel, const Database::BinarySkill& skill, uint8_t level) {
        for (const auto& [type, text] : SkillParamValues(skill, level)) panel.AddSkillParametr(type, text);
        panel.Upd(level);
    });
}

void SkillWindowBehaviour::UpdateAll() {
    InitData(binaryHero.index);
    SetSkills();
    SkillUpdAdditionalData();
}

void SkillWindowBehaviour::UpdateSkill(size_t slot) {
    if (slot >= fullSkills.size() || !fullSkills[slot] || fullSkills[slot]->CanUpdate()) return;
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return;
    manager->Home();
    // Home starts the open debounce; the shop opening that follows must not be dropped.
    manager->NotWait();
    if (auto* main = dynamic_cast<MainWindowBehaviour*>(manager->MainWindow.Get())) {
        main->OpenShopWithSection(RedirectMenuSection::BankLoots);
    }
}

}  // namespace Tarvex::Client
