#pragma once

#include <string>
#include <vector>

#include "client/audio/sound_source.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// What a unit's sounds learn from its health panel, which the battle presentation puts on the unit model.
class UnitSidePanel {
public:
    virtual ~UnitSidePanel() = default;
    /// True for the opponent's unit.
    virtual bool IsEnemy() const = 0;
};

/// What a unit's sounds learn from the model's driver: heroes never play the appear clip.
class UnitModelKind {
public:
    virtual ~UnitModelKind() = default;
    virtual bool IsHero() const = 0;
};

/// The sounds of one unit model: appear, step, hit, die, two skills, victory and a hero's three health stages.
///
/// Side and kind are read from the unit's UnitSidePanel and UnitModelKind on its object or below (no panel: the
/// player's side; no kind: not a hero). Clip names are sound addresses ("battle/hit"); an empty name is a missing
/// clip and plays nothing.
class MinionSoundManager : public Engine::Behaviour {
public:
    static constexpr float kLowPitch = 0.9f;
    static constexpr float kHighPitch = 1.1f;

    static void Describe(Engine::Schema<MinionSoundManager>& s);

    void PlayAppear();
    void PlayHit();
    void PlayDie();
    void PlayStep();
    void StopStepsSFX();
    void PlaySkill1() { PlaySkill(skill1); }
    void PlaySkill2() { PlaySkill(skill2); }
    void PlayVictorySound();
    void PlayHpBarState1(SoundSource& source) { PlayOn(source, state1); }
    void PlayHpBarState2(SoundSource& source) { PlayOn(source, state2); }
    void PlayHpBarState3(SoundSource& source) { PlayOn(source, state3); }
    void PlayCustomClip(const std::string& clip);
    void PlayCustomClip(SoundSource& source, const std::string& clip) { PlayOn(source, clip); }
    /// Removes the clip from the main source and resets its pitch.
    void SetEmptyClip();
    void SetRandomPitch(bool flag);
    void SetRandomPitch(SoundSource& source);
    void ResetPitch(float value);

    /// The clip on the main source, or the appear clip without a main source.
    std::string CurrentClip();
    bool IsEnemy() const;
    bool IsHero() const;
    /// The main source, when it exists, is enabled and plays.
    bool IsMainPlaying();
    bool HasMainSource() const { return static_cast<bool>(minionAudioSource); }

    bool isRandomPitch = true;
    Engine::Ref<SoundSource> minionAudioSource;
    Engine::Ref<SoundSource> appearAudioSource;
    std::string appear, step, hit, die, skill1, skill2, state1, state2, state3, victory;

private:
    void PlaySkill(const std::string& clip);
    void PlayOn(SoundSource& source, const std::string& clip);
    void RandomPitch(SoundSource& source);

    Engine::Ref<SoundSource> stepSource_;
};

/// The registry of the units on the field, per side, that keeps one clip of a name from sounding twice at once on
/// a side, and the same for the menu's reward sources. A unit's enabled switch means it takes part.
class MinionsSoundsManager {
public:
    using List = std::vector<Engine::Ref<MinionSoundManager>>;
    using MenuList = std::vector<Engine::Ref<SoundSource>>;

    static void AddSourceToList(MinionSoundManager* source, bool isEnemy);
    static void RemoveSourceFromList(MinionSoundManager& source, bool isEnemy);
    /// False while a unit of the side plays a clip of that name on its enabled main source.
    static bool canPlay(bool isEnemy, std::string_view name);
    /// Among the side's units holding that clip on an enabled main source, all but the first lose it.
    static void playDeath(bool isEnemy, std::string_view name);
    /// Empties both sides (not the menu list).
    static void ClearAll();
    static void AddSourceToList(SoundSource* source);
    static void RemoveSourceFromList(SoundSource& source);

    static List& EnemyList();
    static List& PlayerList();
    static MenuList& Menu();

private:
    static List& SideList(bool isEnemy) { return isEnemy ? EnemyList() : PlayerList(); }
    static void OnChanges(List& list);
    static void OnMenuChanges(MenuList& list);
};

/// The shared draw for random pitches of unit and reward sounds.
Engine::Random& SoundRandom();

}  // namespace Tarvex::Client
