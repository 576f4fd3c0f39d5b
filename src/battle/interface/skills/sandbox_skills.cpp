/*
 * Builds the sandbox's skill buttons from a template and, in a separate behaviour, works out which
 * of two skills are ready from their timers. The list is filled once in Start, and Update then
 * feeds the same buttons every frame. The readiness behaviour runs only when called: Init has to
 * come first, since updates before it are ignored.
 */
#include "battle/interface/skills/sandbox_skills.h"

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "client/app/client_world.h"
#include "data/battle/minion_records.h"
#include "data/database/design_data.h"
#include "data/database/sandbox_skill_row.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace Tarvex::Client {
namespace {

// The layer is tested as a bit mask, so a minion that carries other layer bits besides Hero still
// counts. Left is the side taken as the player's own.
bool HasOwnHero(ClientWorld& world) {
    for (const Engine::Entity entity : world.With<Database::MinionData>().Entities()) {
        const Database::MinionData& minion = world.Get<Database::MinionData>(entity);
        const bool hero =
            (static_cast<uint8_t>(minion.layer) & static_cast<uint8_t>(Database::MinionLayerType::Hero)) != 0;
        if (hero && minion.side == Database::BattlePlayerSide::Left) return true;
    }
    return false;
}

}  // namespace

void SandboxSkillsListBehaviour::Start() {
    ClientWorld* world = PlacementScene::World();
    // A missing world or hero is only logged: the row is built from the design data and does not
    // need either.
    if (!world || !HasOwnHero(*world)) Log::Error("Cant find player hero");
    const Database::DesignData& design = Database::DesignData::Instance();
    const std::vector<uint16_t> row = Database::SandboxSkillRow(design);
    float templateWidth = 0;
    for (const uint16_t id : row) {
        const Database::BinarySkill* skill = design.skills.Find(id);
        if (!skill) continue;
        Engine::Ref<Engine::Object> made = runtime().templates().Instantiate(SandboxSkillPrefab, &object());
        Engine::Ref<BattleSkillDragBehaviour> button =
            made ? made->GetInChildren<BattleSkillDragBehaviour>(Engine::Inactive::Include) : nullptr;
        // One template serves the whole row, so a failure here would repeat for each later skill;
        // the loop stops at the first.
        if (!button) {
            Log::Error("the sandbox skill template {} has no BattleSkillDragBehaviour", SandboxSkillPrefab);
            return;
        }
        if (const Engine::RectTransform* rect = made->transform().rect()) templateWidth = rect->sizeDelta.x;
        skillBehaviours_.push_back(button);
        button->InitSkillView(*skill);
        // Taken after the push, so the first button gets index 0 and the second 1, matching their
        // places in skillBehaviours_.
        button->SkillIndex(static_cast<int>(skillBehaviours_.size()) - 1);
    }
    // Four row entries with a template 120 wide give 480. If the template has no rectangle, the
    // width stays 0.
    if (Engine::RectTransform* rect = transform().rect())
        rect->sizeDelta.x = templateWidth * static_cast<float>(row.size());
}

void SandboxSkillsListBehaviour::Update() {
    for (const auto& button : skillBehaviours_) {
        // Timers of 0 in each frame keep the button ready, whatever was used before.
        if (button) button->UpdateSkill(0, 0, 1, Database::BattleInstanceStatus::Playing);
    }
}

void SkillsPositionsBehaviour::Init() {
    inited = true;
    if (skill1 && skill1->rect()) startPosSkill1 = skill1->rect()->anchoredPosition;
    if (skill2 && skill2->rect()) startPosSkill2 = skill2->rect()->anchoredPosition;
}

void SkillsPositionsBehaviour::UpdateSkillsPositions(int skill1Timer, int skill2Timer) {
    if (!inited) return;
    // The case of both has to be tested first, or the next branch would claim it. Timers (0, 3)
    // give FirstSkillReady, (2, 0) SecondSkillReady and (2, 3) NotReady.
    if (skill1Timer == 0 && skill2Timer == 0) {
        state_ = State::BoothReady;
    } else if (skill1Timer == 0) {
        state_ = State::FirstSkillReady;
    } else if (skill2Timer == 0) {
        state_ = State::SecondSkillReady;
    } else {
        state_ = State::NotReady;
    }
}

}  // namespace Tarvex::Client
