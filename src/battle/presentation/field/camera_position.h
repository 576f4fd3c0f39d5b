#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The battle camera's three places for one screen shape.
struct PositionData {
    Vec3 start{0};
    Vec3 prepare{0};
    Vec3 battle{0};
};

}  // namespace Tarvex::Client

/// Content: `{start: [x, y, z], prepare: [...], battle: [...]}`, all three required.
template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::PositionData> : PlainFieldCodec<Tarvex::Client::PositionData> {
    static void Read(Tarvex::Client::PositionData& value, const ContentNode& node, LoadContext&) {
        node.AllowKeys({"start", "prepare", "battle"});
        value = {node["start"].AsVec3(), node["prepare"].AsVec3(), node["battle"].AsVec3()};
    }
};

namespace Tarvex::Client {

/// The camera holder's places for each screen shape, chosen by the main camera's aspect at start.
class CameraPosition : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CameraPosition>& s);

    /// The set for a width-to-height ratio: 21:9 from 2.33, 19.5:9 from 2.15, 18:9 from 1.99, 16:9 from 1.77,
    /// 16:10 from 1.6, else 4:3.
    const PositionData& ForAspect(float aspect) const;
    /// Copies the set for the main camera's shape into `aspect`.
    void ChooseAspect();

    /// 100 % is the preparation place, 0 % the start, between them on the straight line.
    Vec3 GetPersentagePosition(float percent) const;
    Vec3 GetBattlePosition() const { return aspect.battle; }
    Vec3 GetPositionByAspect(bool prepare) const { return prepare ? aspect.prepare : aspect.start; }

    PositionData aspect;
    PositionData aspect_21_9, aspect_195_9, aspect_18_9, aspect_16_9, aspect_16_10, aspect_4_3;

protected:
    void Start() override;
    void Update() override;
};

/// Moves the battle camera's holder between its places; it only translates.
class MainCameraMoveBehaviour : public Engine::SceneSingleton<MainCameraMoveBehaviour> {
public:
    static void Describe(Engine::Schema<MainCameraMoveBehaviour>& s);

    /// To `distanceInPersentage` between start (0) and preparation (100) over `requiredTime` seconds.
    void StartZoomCamera(float requiredTime, float distanceInPersentage);
    /// To the battle place over `requiredTime` seconds.
    void MoveToBattlePos(float requiredTime);

    Engine::Ref<CameraPosition> cameraPosition;

private:
    /// Stops a running move where it is and glides to `target`, easing OutSine.
    void MoveCamera(Vec3 target, float requiredTime);
};

}  // namespace Tarvex::Client
