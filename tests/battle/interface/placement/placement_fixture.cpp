/*
 * Builds the surroundings for placement tests: a simulated home with a new profile, an interface,
 * a camera tilted over the field and a pool of units. Tests add squads and link them, then Drag
 * turns points on the field into touches through the camera and steps the runtime.
 * TakeGameMessages afterwards collects the messages tagged for the server. The mana total is
 * static, so it is set to zero at both ends.
 */
#include "tests/battle/interface/placement/placement_fixture.h"

#include <cstring>

#include "battle/interface/placement/battle_deck_behaviour.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "data/database/unit_tables.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

std::vector<uint8_t> FloatBytes(float value) {
    std::vector<uint8_t> bytes(sizeof value);
    // Copying is the defined way to read a float's bytes; they come in the machine's own order.
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

PlacementFixture::PlacementFixture() {
    world.Home().Simulation(true);
    EXPECT_TRUE(world.Profile().BuildFromObserverInstance(NewProfile(), true));
    ui = std::make_unique<Engine::UiSystem>(runtime, &input);
    // The interface, the input and the projection in Screen share this size, so a touch lands on
    // the field point it was computed from.
    ui->SetScreenSize({1920, 1080});
    input.SetScreenSize({1920, 1080});

    Engine::Object& eye = scene.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({-6.5f, 28, -26});
    eye.transform().SetEuler({48, 0, 0});
    camera = &eye.Add<Engine::Camera>();
    camera->fieldOfView = 30;

    Engine::Object& pools = scene.CreateObject("Pools");
    Engine::Object& minions = pools.CreateChild("Minions");
    pooler = &pools.Add<ObjectPooler>();
    pooler->Minions = minions.Add<ObjectsPool>();
    BattleDeckBehaviour::totalUsedMana() = 0;
    TakeObserverMessages();
    Frame();
}

PlacementFixture::~PlacementFixture() {
    // The scenes go while the interface and input members are still alive, since those are
    // destroyed only after this body. The total is zeroed last, after anything the unloading may
    // change.
    runtime.UnloadAllScenes();
    BattleDeckBehaviour::totalUsedMana() = 0;
}

void PlacementFixture::Frame() {
    // Touches are pushed before Frame is called, so the input takes them up ahead of the step that
    // reacts to them.
    input.NewFrame();
    runtime.Step(false);
}

void PlacementFixture::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Frame();
}

void PlacementFixture::Seconds(float seconds) {
    // Truncating and adding one lets at least the time asked for pass; even 0 runs one frame.
    Frames(static_cast<int>(seconds * Engine::GameTime::kStepsPerSecond) + 1);
}

BattleCardMinionsDragBehaviour& PlacementFixture::AddSquad(uint8_t slot, uint16_t card,
                                                           Database::BattleMinionStartPosition start,
                                                           Engine::Ref<BattleCardTitleBehaviour> title) {
    Database::BinaryCard record;
    EXPECT_TRUE(Database::Cards::Instance().Get(card, record)) << "card " << card;
    Engine::Object& object = scene.CreateObject("Squad");
    Engine::CapsuleCollider& collider = object.Add<Engine::CapsuleCollider>();
    collider.radius = 1.25f;
    auto& squad = object.Add<BattleCardMinionsDragBehaviour>();
    squad.collider = Engine::Ref<Engine::CapsuleCollider>(collider);
    squad.Init(slot, record, start, std::move(title));
    // The server's units stand where the squad starts, spread a little.
    for (size_t number = 0; number < record.entities.size(); ++number) {
        Engine::Object& unit = pooler->Minions->object().CreateChild("Unit");
        // Read after Init, so the units gather round the squad's start. Three units stand 0, 0.3
        // and 0.6 along x from it.
        unit.transform().SetPosition(object.transform().position() + Vec3(0.3f * static_cast<float>(number), 0, 0));
        unit.Add<ProbeUnit>().card = card;
    }
    // A plain pointer: the scene owns the squad, so the entry is good only as long as that object
    // lives.
    squads.push_back(&squad);
    return squad;
}

// Call this after the last AddSquad. Each squad gets the full list, itself included, and one added
// later would be missing from it.
void PlacementFixture::LinkSquads() {
    std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>> list;
    for (BattleCardMinionsDragBehaviour* squad : squads) list.emplace_back(*squad);
    for (BattleCardMinionsDragBehaviour* squad : squads) squad->SetCardsList(list);
}

Vec2 PlacementFixture::Screen(Vec3 field) const { return Vec2(camera->View().WorldToScreen(field, {1920, 1080})); }

// Runs frames + 2 frames: one for the press, one a move and one for the release. With frames at 4
// the moves land at a quarter, half, three quarters and the end, so the release adds no movement.
// With 0 the touch jumps from press to release.
void PlacementFixture::Drag(Vec3 from, Vec3 to, int frames) {
    input.PushTouch(Engine::InputEvent::Kind::TouchDown, 1, Screen(from));
    Frame();
    for (int frame = 1; frame <= frames; ++frame) {
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        input.PushTouch(Engine::InputEvent::Kind::TouchMove, 1, Screen(from + (to - from) * share));
        Frame();
    }
    input.PushTouch(Engine::InputEvent::Kind::TouchUp, 1, Screen(to));
    Frame();
}

std::vector<std::vector<uint8_t>> PlacementFixture::TakeGameMessages() {
    std::vector<std::vector<uint8_t>> messages;
    for (const auto entity : world.With<Database::NetworkMessageRaw, Server::ServerMessageTag>().Entities()) {
        const auto& raw = world.Get<Database::NetworkMessageRaw>(entity);
        // Copies only the size bytes in use, not the whole buffer, and does so before the entity
        // that holds them is destroyed. A second call therefore returns only newer messages.
        messages.emplace_back(raw.content.begin(), raw.content.begin() + raw.size);
        world.Destroy(entity);
    }
    return messages;
}

int PlacementFixture::Cost(uint16_t card) {
    Database::BinaryCard record;
    Database::Cards::Instance().Get(card, record);
    return record.manaCost;
}

}  // namespace Tarvex::Client
