#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/battle/battle_records.h"
#include "data/database/unit_tables.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Assets;
class Object;
}  // namespace Tarvex::Engine

// The pools of the battle's unit and effect objects, which are never destroyed during a battle. An object is free
// while it is inactive: its user takes it, activates it, and gives it back by deactivating it.
namespace Tarvex::Client {

using ObjectCallback = std::function<void(Engine::Object&)>;

/// The debug rings under a unit, scaled to its body and aggro radius when the colliders are shown.
class DebugCircles {
public:
    virtual ~DebugCircles() = default;
    virtual void ScaleDebugCollider(float scale) = 0;
    virtual void ScaleDebugAggro(float scale) = 0;
};

struct ObjectPoolItem {
    int32_t amountToPool = 0;
    Engine::Ref<Engine::Object> prefab;
};

/// Objects filed by name; the effect pool can also copy its templates when it runs dry.
class ObjectsPool : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ObjectsPool>&) {}

    /// Keeps the templates and files `amountToPool` copies of each.
    void Init(std::vector<ObjectPoolItem> items);
    /// A copy of `prefab` under the pool, named like it, inactive, that gives itself back through BackToPool.
    Engine::Object& InitObject(Engine::Object& prefab);
    /// The first free object of the name, else a new copy of its template; null (and a log line) when neither.
    Engine::Object* GetObject(const std::string& name);
    /// The list filed under `name`, made when missing.
    std::vector<Engine::Ref<Engine::Object>>& ListOf(const std::string& name) { return pooledObjects[name]; }
    /// Destroys every object under the pool and forgets the lists and templates.
    void ClearPool();
    void DisableAllPulledObjects();
    /// Deletes the health panel of every pooled unit.
    void DisableHpBars();

    std::map<std::string, std::vector<Engine::Ref<Engine::Object>>, std::less<>> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;
};

/// On every copy of the effect pool: deactivating the object gives it back.
class BackToPool : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BackToPool>& s) { s.Operation("Back", &BackToPool::Back); }
    void Back();
    Engine::Ref<Engine::Object> parent;
};

struct KVPair {
    uint16_t Key = 0;
    int32_t Value = 0;
};

}  // namespace Tarvex::Client

// Content writes a pool item as {amountToPool: 2, prefab: Templates/HitFlash} and an override as {Key: 12, Value: 1}.
template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::ObjectPoolItem> {
    static void Read(Client::ObjectPoolItem& item, const ContentNode& node, LoadContext& context) {
        node.AllowKeys({"amountToPool", "prefab"});
        item.amountToPool = node["amountToPool"].AsInt<int32_t>();
        FieldCodec<Ref<Object>>::Read(item.prefab, node["prefab"], context);
    }
    static void Copy(const Client::ObjectPoolItem& from, Client::ObjectPoolItem& to, const CloneMap& map) {
        to.amountToPool = from.amountToPool;
        FieldCodec<Ref<Object>>::Copy(from.prefab, to.prefab, map);
    }
};

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::KVPair> : PlainFieldCodec<Tarvex::Client::KVPair> {
    static void Read(Client::KVPair& pair, const ContentNode& node, LoadContext&) {
        node.AllowKeys({"Key", "Value"});
        pair.Key = node["Key"].AsInt<uint16_t>();
        pair.Value = node["Value"].AsInt<int32_t>();
    }
};

namespace Tarvex::Client {

/// The battlefield's pools: units loaded per battle from both decks and heroes, effects copied at scene start.
class ObjectPooler : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ObjectPooler>& s) {
        s.Field("MinionsPoolMultiplier", &ObjectPooler::MinionsPoolMultiplier);
        s.Field("Minions", &ObjectPooler::Minions);
        s.Field("Effects", &ObjectPooler::Effects);
        s.Field("MinionsPath", &ObjectPooler::MinionsPath);
        s.Field("exceptionMinions", &ObjectPooler::exceptionMinions);
        s.Field("effectsPoolObjects", &ObjectPooler::effectsPoolObjects);
    }

    /// The pooler of the scene that started last, or null.
    static ObjectPooler* instance();

    void InitDeck(const Database::BattlePlayerDeck& deck, std::function<void()> lastCallback = {});
    void InitHero(uint16_t hero);
    void InitMinion(uint16_t index, std::function<void()> callback = {});
    /// Loads one copy of the unit's template into the unit pool's list of its name, under `parent` (the unit pool
    /// when null). The template is found by its catalogue address alone; a name that is not one plain word loads
    /// nothing.
    /// `failed` runs instead of `callback` when the copy cannot be made.
    void LoadMinion(const Database::BinaryEntity& entity, Engine::Object* parent, ObjectCallback callback,
                    std::function<void()> failed = {});
    /// A free unit object, given to `callback` before it returns; else null, and a new one goes to `callback` once
    /// loaded. An inactive object that a live entity still stands for (a squad put away at the end of preparation)
    /// is not free.
    /// Whether a live entity of the client world is bound to `object`.
    static bool BoundToLiveEntity(const Engine::Object& object);
    Engine::Object* GetMinion(const Database::BinaryEntity& entity, ObjectCallback callback,
                              std::function<void()> failed = {});
    void GetAdditionalUnit(const Database::BinaryEntity& entity, ObjectCallback callback,
                           std::function<void()> failed = {});
    Engine::Object* GetEffect(const std::string& name);
    /// Puts the object under the unit pool again, where it is in the world.
    void MinionBack(Engine::Object& object);
    void ClearMinionsPool();
    void DisableAllPulledObjects();
    void DisableMinionsHpBars();
    /// The names of the effect templates, in list order.
    std::vector<std::string> EffectsNamesList() const;
    /// Adds an effect template with its preload count (2 unless given).
    void AddEffect(Engine::Object& prefab) { AddEffect(2, prefab); }
    void AddEffect(int32_t count, Engine::Object& prefab);

    /// Where the templates load from; the client world's assets when not set.
    Engine::Assets* assets = nullptr;
    uint8_t MinionsPoolMultiplier = 1;
    std::vector<KVPair> exceptionMinions;
    Engine::Ref<ObjectsPool> Minions;
    Engine::Ref<ObjectsPool> Effects;
    std::vector<ObjectPoolItem> effectsPoolObjects;
    std::string MinionsPath = "Minions";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Assets* Loader() const;
    void ScaleDebugCircles(Engine::Object& object, const Database::BinaryEntity& entity) const;
};

}  // namespace Tarvex::Client
