/*
 * Plays the sounds of a unit model and keeps equal clips on one side of the battle from piling up.
 * A unit's appear, hit and die sounds first ask the registry, which scans the side's list for a
 * main source already playing that clip, and only then put the clip on a source and start it.
 * Adding a unit or a menu source also goes through the list and empties sources whose clips
 * coincide. The lists and the random source for pitches live in the client lifetime, shared by all
 * units.
 */
#include "client/audio/unit_sounds.h"

#include <map>

#include "data/lifetimes.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

using namespace Engine;

/// The pitch's random source, seeded once for each client.
struct SoundRandomSource {
    // The fixed seed makes the pitches repeat from one client lifetime to the next, as long as the
    // draws come in the same order.
    Random random{0x5EED};
};

Random& SoundRandom() { return Database::ClientLifetime().Of<SoundRandomSource>().random; }

// ---- MinionSoundManager ----

void MinionSoundManager::Describe(Schema<MinionSoundManager>& s) {
    s.Field("isRandomPitch", &MinionSoundManager::isRandomPitch);
    s.Field("minionAudioSource", &MinionSoundManager::minionAudioSource);
    s.Field("appearAudioSource", &MinionSoundManager::appearAudioSource);
    s.Field("appear", &MinionSoundManager::appear, Engine::NameKind::Sound);
    s.Field("step", &MinionSoundManager::step, Engine::NameKind::Sound);
    s.Field("hit", &MinionSoundManager::hit, Engine::NameKind::Sound);
    s.Field("die", &MinionSoundManager::die, Engine::NameKind::Sound);
    s.Field("skill1", &MinionSoundManager::skill1, Engine::NameKind::Sound);
    s.Field("skill2", &MinionSoundManager::skill2, Engine::NameKind::Sound);
    s.Field("state1", &MinionSoundManager::state1, Engine::NameKind::Sound);
    s.Field("state2", &MinionSoundManager::state2, Engine::NameKind::Sound);
    s.Field("state3", &MinionSoundManager::state3, Engine::NameKind::Sound);
    s.Field("victory", &MinionSoundManager::victory, Engine::NameKind::Sound);
    // The unit's animation data may call these.
    s.Operation("PlayDie", &MinionSoundManager::PlayDie);
    s.Operation("PlayStep", &MinionSoundManager::PlayStep);
    s.Operation("PlaySkill2", &MinionSoundManager::PlaySkill2);
    s.Operation("PlayVictorySound", &MinionSoundManager::PlayVictorySound);
}

bool MinionSoundManager::IsEnemy() const {
    // Inactive children are searched too, so a hidden panel still tells the side.
    Ref<UnitSidePanel> panel = object().GetInChildren<UnitSidePanel>(Inactive::Include);
    return panel && panel->IsEnemy();
}

bool MinionSoundManager::IsHero() const {
    Ref<UnitModelKind> kind = object().GetInChildren<UnitModelKind>(Inactive::Include);
    return kind && kind->IsHero();
}

void MinionSoundManager::RandomPitch(SoundSource& source) {
    if (AudioSource* audio = source.source()) audio->SetPitch(SoundRandom().Range(kLowPitch, kHighPitch));
}

void MinionSoundManager::PlayOn(SoundSource& source, const std::string& clip) {
    // Returning here leaves the source as it was: a clip already playing goes on.
    if (clip.empty()) return;
    source.SetClip(clip);
    source.Play();
}

std::string MinionSoundManager::CurrentClip() {
    if (minionAudioSource) return minionAudioSource->currentClipName();
    return appear;
}

bool MinionSoundManager::IsMainPlaying() {
    return minionAudioSource && minionAudioSource->isActiveAndEnabled() && minionAudioSource->IsPlaying();
}

// Heroes, an empty clip name and a missing source all end the call before the registry is asked.
// Without isRandomPitch the source keeps the pitch it has.
void MinionSoundManager::PlayAppear() {
    if (IsHero() || appear.empty() || !appearAudioSource) return;
    if (!MinionsSoundsManager::canPlay(IsEnemy(), appear)) return;
    if (isRandomPitch) RandomPitch(*appearAudioSource);
    PlayOn(*appearAudioSource, appear);
}

void MinionSoundManager::PlayHit() {
    if (hit.empty() || !minionAudioSource) return;
    RandomPitch(*minionAudioSource);
    // The scan covers this unit as well once it is listed, so a hit that is still sounding on its
    // own main source is not restarted by the next one.
    if (MinionsSoundsManager::canPlay(IsEnemy(), hit)) PlayOn(*minionAudioSource, hit);
}

void MinionSoundManager::PlayDie() {
    if (die.empty() || !minionAudioSource) return;
    RandomPitch(*minionAudioSource);
    // IsEnemy() answers false both for a player's unit and for one without a panel. The separate
    // test keeps a unit without a panel silent instead of checking it against the player's list.
    const bool hasPanel = static_cast<bool>(object().GetInChildren<UnitSidePanel>(Inactive::Include));
    if (hasPanel && MinionsSoundsManager::canPlay(IsEnemy(), die)) PlayOn(*minionAudioSource, die);
}

// Steps get a source of their own, added to the object at the first step, so they can overlap the
// sounds of the main source. It takes over the main source's mixer group, and its clip is set only
// this once: a later change of `step` does not reach it.
void MinionSoundManager::PlayStep() {
    if (step.empty()) return;
    if (!stepSource_) {
        SoundSource& made = object().Add<SoundSource>();
        if (minionAudioSource) {
            if (AudioSource* main = minionAudioSource->source(); main && made.source())
                made.source()->SetGroup(main->group());
        }
        made.SetClip(step);
        stepSource_ = Ref<SoundSource>(&made);
    }
    // StopStepsSFX silences the steps by disabling this source, so it has to be enabled again
    // before it plays.
    stepSource_->SetEnabled(true);
    RandomPitch(*stepSource_);
    stepSource_->Play();
}

void MinionSoundManager::StopStepsSFX() {
    if (stepSource_) stepSource_->SetEnabled(false);
}

void MinionSoundManager::PlaySkill(const std::string& clip) {
    if (!minionAudioSource) return;
    // Hits and deaths leave a random pitch on this same source; without the reset a skill would
    // sound at, say, 0.93 of its speed.
    if (AudioSource* audio = minionAudioSource->source()) audio->SetPitch(1);
    PlayOn(*minionAudioSource, clip);
}

void MinionSoundManager::PlayVictorySound() {
    if (minionAudioSource) PlayOn(*minionAudioSource, victory);
}

// Unlike PlayOn, this passes an empty name on, and SetClip then takes the current clip off the
// source.
void MinionSoundManager::PlayCustomClip(const std::string& clip) {
    if (!minionAudioSource) return;
    minionAudioSource->SetClip(clip);
    minionAudioSource->Play();
}

void MinionSoundManager::SetEmptyClip() {
    if (!minionAudioSource) return;
    minionAudioSource->SetClip(std::string());
    if (AudioSource* audio = minionAudioSource->source()) audio->SetPitch(1);
}

void MinionSoundManager::SetRandomPitch(bool flag) {
    if (!minionAudioSource) return;
    if (flag) {
        RandomPitch(*minionAudioSource);
    } else {
        ResetPitch(1);
    }
}

void MinionSoundManager::SetRandomPitch(SoundSource& source) { RandomPitch(source); }

void MinionSoundManager::ResetPitch(float value) {
    if (!minionAudioSource) return;
    if (AudioSource* audio = minionAudioSource->source()) audio->SetPitch(value);
}

// ---- MinionsSoundsManager ----

// The registries hold the sound sources of the scenes' units and menu objects, for as long as the client runs; the
// battle flow clears the units' lists between battles.

MinionsSoundsManager::List& MinionsSoundsManager::EnemyList() {
    // The tag makes the held type unique. Both sides store the same List type, so without
    // different tags they would share one list.
    return Database::ClientLifetime().Of<Database::Held<struct EnemyTag, List>>().value;
}

MinionsSoundsManager::List& MinionsSoundsManager::PlayerList() {
    return Database::ClientLifetime().Of<Database::Held<struct PlayerTag, List>>().value;
}

MinionsSoundsManager::MenuList& MinionsSoundsManager::Menu() {
    return Database::ClientLifetime().Of<Database::Held<struct MenuTag, MenuList>>().value;
}

// A unit that is already listed is only enabled again, which undoes RemoveSourceFromList, and
// never gets a second entry. A null source adds nothing but still runs the clean-up of the side's
// list.
void MinionsSoundsManager::AddSourceToList(MinionSoundManager* source, bool isEnemy) {
    List& list = SideList(isEnemy);
    if (source) {
        const auto listed =
            std::ranges::find_if(list, [&](const Ref<MinionSoundManager>& each) { return each.Get() == source; });
        if (listed != list.end()) {
            source->SetEnabled(true);
        } else {
            list.emplace_back(source);
        }
    }
    OnChanges(list);
}

// The entry stays in the list and the unit is merely disabled, so that adding it again finds it.
// Entries leave a side's list when their reference is null at the next add, or through ClearAll.
void MinionsSoundsManager::RemoveSourceFromList(MinionSoundManager& source, bool isEnemy) {
    for (const Ref<MinionSoundManager>& each : SideList(isEnemy)) {
        if (each.Get() == &source) source.SetEnabled(false);
    }
}

bool MinionsSoundsManager::canPlay(bool isEnemy, std::string_view name) {
    for (const Ref<MinionSoundManager>& unit : SideList(isEnemy)) {
        if (unit && unit->IsMainPlaying() && unit->CurrentClip() == name) return false;
    }
    return true;
}

// Starts no sound itself; it thins out clips already set. If units A, B and C hold the named clip
// and B's main source is disabled, A keeps its clip, B is passed over and C is emptied.
void MinionsSoundsManager::playDeath(bool isEnemy, std::string_view name) {
    bool first = true;
    for (const Ref<MinionSoundManager>& unit : SideList(isEnemy)) {
        // Units without a main source must drop out before the name is compared, because
        // CurrentClip would answer with their appear clip.
        if (!unit || !unit->HasMainSource() || !unit->minionAudioSource->isActiveAndEnabled()) continue;
        if (unit->CurrentClip() != name) continue;
        if (first) {
            first = false;
        } else {
            unit->SetEmptyClip();
        }
    }
}

void MinionsSoundsManager::ClearAll() {
    EnemyList().clear();
    PlayerList().clear();
}

void MinionsSoundsManager::AddSourceToList(SoundSource* source) {
    if (source) Menu().emplace_back(source);
    OnMenuChanges(Menu());
}

// Menu entries are really erased, one per call. Adding does not look for an existing entry, so a
// source added twice needs two removals.
void MinionsSoundsManager::RemoveSourceFromList(SoundSource& source) {
    MenuList& list = Menu();
    const auto listed = std::ranges::find_if(list, [&](const Ref<SoundSource>& each) { return each.Get() == &source; });
    if (listed != list.end()) list.erase(listed);
}

namespace {

/// The members of every group of equal keys that has more than one, groups in the order of their first member.
template <class Item, class KeyOf>
std::vector<Item*> Duplicates(std::vector<Item>& list, KeyOf keyOf) {
    // The map sorts by key, so this keeps the keys in the order of their first appearance. The
    // result points into `list` and is valid only while the list is not resized.
    std::vector<std::string> order;
    std::map<std::string, std::vector<Item*>> groups;
    for (Item& item : list) {
        std::string key = keyOf(item);
        auto [group, added] = groups.try_emplace(key);
        if (added) order.push_back(key);
        group->second.push_back(&item);
    }
    std::vector<Item*> joined;
    for (const std::string& key : order) {
        const auto& group = groups[key];
        if (group.size() > 1) joined.insert(joined.end(), group.begin(), group.end());
    }
    return joined;
}

}  // namespace

// With units A to D holding hit, die, hit and die, Duplicates yields A, C, B, D: A keeps its clip
// and the other three are emptied. A disabled unit is skipped without using up the one place that
// is kept.
void MinionsSoundsManager::OnChanges(List& list) {
    // Null references go first, since the key function below dereferences every entry.
    std::erase_if(list, [](const Ref<MinionSoundManager>& unit) { return !unit; });
    bool first = true;
    for (Ref<MinionSoundManager>* unit :
         Duplicates(list, [](Ref<MinionSoundManager>& each) { return each->CurrentClip(); })) {
        if (!(*unit)->enabled()) continue;
        // One unit keeps its clip for the whole sequence, not one a group.
        if (first) {
            first = false;
        } else {
            (*unit)->SetEmptyClip();
        }
    }
}

void MinionsSoundsManager::OnMenuChanges(MenuList& list) {
    std::erase_if(list, [](const Ref<SoundSource>& source) { return !source; });
    // Copy the names first: clearing a source listed twice changes what its later occurrence reads.
    auto joined = Duplicates(list, [](Ref<SoundSource>& each) { return each->currentClipName(); });
    for (size_t i = 1; i < joined.size(); ++i) (*joined[i])->SetClip(std::string());
}

}  // namespace Tarvex::Client
