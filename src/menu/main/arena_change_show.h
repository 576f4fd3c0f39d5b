#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class MainWindowBehaviour;
class MenuArenaBehaviour;

/// Where and how one arena's transition masks stand: the sweep's sparkles ("trans" masks, a particle sprite) and
/// the curtains (a picture), on the left and on the right.
struct MasksData {
    uint16_t ArenaId = 0;
    Vec2 TransMaskLeftPosition{0};
    Vec3 TransMaskLeftScale{1};
    Vec2 MaskLeftPosition{0};
    Vec3 MaskLeftScale{1};
    Vec2 TransMaskRightPosition{0};
    Vec3 TransMaskRightScale{1};
    Vec2 MaskRightPosition{0};
    Vec3 MaskRightScale{1};
    std::string TransMaskLeftTexture, TransMaskLeftMaterial, TransMaskRightTexture, TransMaskRightMaterial;
};

/// The arena change show: the first time the menu opens after a battle that reached a new arena, the previous
/// arena's model stands in front, the show's timeline carries the player through masked transitions to the new
/// arena's model, and at its end the arena path opens. Its timeline's tracks "PrevArena" and "NextArena" are bound
/// to the two models; its signals call the three On...Signal operations.
class MainMenuArenaChangeBehaviour : public Engine::SceneSingleton<MainMenuArenaChangeBehaviour> {
public:
    static constexpr float kHeroIdleSeconds = 10;
    static constexpr const char* kPrevTrack = "PrevArena";
    static constexpr const char* kNextTrack = "NextArena";

    static void Describe(Engine::Schema<MainMenuArenaChangeBehaviour>& s);

    /// Raised when the show gives the controls back; shared by every show, for the life of the client.
    static Engine::Event<>& ChangeArenaDone();

    void TryStartShow();
    /// The arena's masks, else the first listed (none without a list).
    MasksData GetMasksData(uint16_t arenaId) const;
    void OnEnableBgSignal();
    void OnEnableChangeLootboxSignal();
    void OnEnableInteractiveSignal() { OnEnableInteractive(); }
    void OnEnableInteractive();
    bool IsShowing() const { return static_cast<bool>(prevArena); }

    Engine::Ref<MainWindowBehaviour> MainWindow;
    Engine::Ref<Engine::Object> ArenaChangeEffect;
    Engine::Ref<Engine::TimelinePlayer> director;
    Engine::Ref<Engine::Object> ArenaContainer;
    Engine::Ref<Engine::Object> ArenaNameText;
    float backgroundChangeTime = 1;
    std::vector<Engine::Ref<Engine::Object>> RaycasterObjects;
    Engine::Ref<Engine::Object> TransMaskFromLeft, TransMaskFromRight, MaskFromLeft, MaskFromRight;
    Engine::Ref<Engine::Object> TransMaskToLeft, TransMaskToRight, MaskToLeft, MaskToRight;
    std::vector<MasksData> MasksDataList;
    bool WaitForTutorMenu = false;
    bool IsForced = false;

private:
    void SetRaycasts(bool on);
    void PlaceMasks(const MasksData& data, bool from);
    void OnShowStopped();
    Engine::Routine StartWhenReady();

    Engine::Ref<MenuArenaBehaviour> prevArena, nextArena;
};

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::MasksData> : PlainFieldCodec<Tarvex::Client::MasksData> {
    /// The fields by their names; a missing one keeps its default.
    static void Read(Tarvex::Client::MasksData& value, const ContentNode& node, LoadContext& context);
};
