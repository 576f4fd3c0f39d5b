/*
 * Keeps ready-made copies of effect and unit templates so that battle code can take one without
 * building it at that moment. Effects are cloned from prefabs when the pooler starts; units are
 * loaded by path through the asset loader, and each successful load files its copy in a list under
 * the template's name. An inactive copy counts as free, but a unit must also not be bound to a
 * live entity. When no free copy is left, one more is made: immediately for effects, through
 * another load for units.
 */
#include "battle/presentation/units/object_pools.h"

#include "battle/presentation/field/entity_proxy_behaviour.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/unit_links.h"
#include "client/app/app_init_settings.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "data/database/components.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/assets.h"
#include "engine/scene/clone.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace Tarvex::Client {
namespace {

// Holds the pooler that instance() returns: Start puts it here and OnDestroy takes it out, so
// instance() gives null before the first Start.
Engine::Ref<ObjectPooler>& Current() {
    static Engine::Ref<ObjectPooler> pooler;
    return pooler;
}

/// A design name that can only name a template of the unit folder: one plain word, no path steps.
bool IsTemplateName(const std::string& name) {
    return !name.empty() && Engine::IsPlainContentName(name) && name.find('/') == std::string::npos;
}

/// Builds the models of every renderer of a pooled copy, asleep or not, in the colours it may show: its own and,
/// for a unit, each of its team colours. A copy is loaded long before the step that first shows it, which would
/// otherwise read and upload its models then. A model that cannot be read is left for the renderer to report when
/// it wakes.
void PrepareModels(const Engine::Object& copy) {
    Engine::Graphics* graphics = Engine::Graphics::Current();
    if (!graphics) return;
    const Engine::Ref<TeamColorBehaviour> team = copy.Get<TeamColorBehaviour>();
    const auto prepare = [&](const std::string& model, Engine::Color colour) {
        try {
            graphics->models().GetMesh(model, colour);
        } catch (const std::exception&) {
        }
    };
    // Sleeping children must be included, because both callers deactivate the copy before
    // preparing it. With two named renderers and three team colours, this asks for 2 * (1 + 3) = 8
    // meshes.
    for (const auto& renderer : copy.GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include)) {
        if (renderer->modelName().empty()) continue;
        prepare(renderer->modelName(), renderer->teamColor());
        if (!team) continue;
        for (const Engine::Color colour : team->colors) prepare(renderer->modelName(), colour);
    }
}

}  // namespace

// ---- ObjectsPool ----

void ObjectsPool::Init(std::vector<ObjectPoolItem> items) {
    itemsToPool = std::move(items);
    pooledObjects.clear();
    for (const ObjectPoolItem& item : itemsToPool) {
        // A template preloaded none times files no list, so the pool never copies it on demand either.
        if (!item.prefab || item.amountToPool < 1) continue;
        // Lists go by prefab name, so two items whose prefabs share a name fill the same list:
        // amounts of 2 and 3 give 5 copies.
        auto& list = ListOf(item.prefab->name());
        for (int32_t copy = 0; copy < item.amountToPool; ++copy) list.emplace_back(InitObject(*item.prefab));
    }
}

// Makes a sleeping copy under the pool's own object but does not file it; the caller must add it
// to a list, or GetObject will never find it. The copy takes the prefab's name because GetObject
// compares names.
Engine::Object& ObjectsPool::InitObject(Engine::Object& prefab) {
    Engine::Object& copy = *Engine::Clone(prefab, &object());
    copy.Add<BackToPool>().parent = Engine::Ref<Engine::Object>(object());
    copy.SetName(prefab.name());
    copy.SetActive(false);
    PrepareModels(copy);
    return copy;
}

// Hands out the first sleeping copy of that name without marking it as taken. The caller has to
// activate it, otherwise the next request gets the same object.
Engine::Object* ObjectsPool::GetObject(const std::string& name) {
    const auto found = pooledObjects.find(name);
    if (found != pooledObjects.end()) {
        for (const Engine::Ref<Engine::Object>& pooled : found->second) {
            if (pooled && !pooled->activeSelf() && pooled->name() == name) return pooled.Get();
        }
        // With every copy in use the list grows by one, and the extra copy stays pooled
        // afterwards. A name without a list skips this step and ends in null.
        for (const ObjectPoolItem& item : itemsToPool) {
            if (!item.prefab || item.prefab->name() != name) continue;
            Engine::Object& copy = InitObject(*item.prefab);
            found->second.emplace_back(copy);
            return &copy;
        }
    }
    Engine::Log::Info("No {} in objects pool.", name);
    return nullptr;
}

void ObjectsPool::ClearPool() {
    // Destroys whatever hangs under the pool object, pooled or not. A copy that was moved to
    // another parent is only dropped from the lists.
    for (const auto& child : object().children()) Engine::Destroy(*child);
    pooledObjects.clear();
    itemsToPool.clear();
}

void ObjectsPool::DisableAllPulledObjects() {
    for (auto& [name, list] : pooledObjects) {
        for (const Engine::Ref<Engine::Object>& pooled : list) {
            // Deactivating is all it takes to free an effect, since GetObject looks at nothing but
            // the active flag and the name.
            if (pooled) pooled->SetActive(false);
        }
    }
}

void ObjectsPool::DisableHpBars() {
    for (auto& [name, list] : pooledObjects) {
        for (const Engine::Ref<Engine::Object>& pooled : list) {
            if (!pooled) continue;
            // Inactive children are searched as well, so bars on sleeping units are deleted too.
            if (auto panel = pooled->GetInChildren<UnitHealthPanel>(Engine::Inactive::Include)) panel->Delete();
        }
    }
}

void BackToPool::Back() { object().SetActive(false); }

// ---- ObjectPooler ----

ObjectPooler* ObjectPooler::instance() { return Current().Get(); }

void ObjectPooler::Start() {
    Current() = Engine::Ref<ObjectPooler>(*this);
    // Init receives its own copy of the list, so an effect passed to AddEffect after this point is
    // not preloaded.
    if (Effects) Effects->Init(effectsPoolObjects);
    // A next battle started from the result window begins with every effect object free.
    if (ClientWorld* world = ClientWorld::Instance()) {
        if (auto* flow = world->GetExistingSystem<StateMachineSystem>()) {
            Listen(flow->onRestartedBattleReady, [this] { DisableAllPulledObjects(); });
        }
    }
}

// An item without a prefab yields an empty name, which keeps the names at the same positions as
// the items.
std::vector<std::string> ObjectPooler::EffectsNamesList() const {
    std::vector<std::string> names;
    for (const ObjectPoolItem& item : effectsPoolObjects)
        names.push_back(item.prefab ? item.prefab->name() : std::string());
    return names;
}

void ObjectPooler::AddEffect(int32_t count, Engine::Object& prefab) {
    effectsPoolObjects.push_back({.amountToPool = count, .prefab = Engine::Ref<Engine::Object>(prefab)});
}

void ObjectPooler::OnDestroy() {
    // Clears the entry only if it still points here, so destroying an old pooler does not remove a
    // newer one that has started since.
    if (Current().Get() == this) Current() = {};
}

// A loader set on the pooler itself wins over the one of the client world. The result is null when
// there is neither, and LoadMinion then refuses the request.
Engine::Assets* ObjectPooler::Loader() const {
    if (assets) return assets;
    ClientWorld* world = ClientWorld::Instance();
    return world ? world->environment().assets : nullptr;
}

void ObjectPooler::InitDeck(const Database::BattlePlayerDeck& deck, std::function<void()> lastCallback) {
    // Only the last entity of the last card carries the callback.
    std::vector<uint16_t> entities;
    for (uint8_t position = 0; position < deck.real_length; ++position) {
        Database::BinaryCard card;
        // A card without a record is skipped. Entities are not merged, so cards holding {4} and
        // {7, 7} request 4, 7 and 7 again, and the callback goes with the third.
        if (!Database::Cards::Instance().Get(deck.Get(position).index, card)) continue;
        entities.insert(entities.end(), card.entities.begin(), card.entities.end());
    }
    for (size_t at = 0; at < entities.size(); ++at) {
        InitMinion(entities[at], at + 1 == entities.size() ? lastCallback : std::function<void()>{});
    }
}

void ObjectPooler::InitHero(uint16_t hero) {
    Database::BinaryHero record;
    if (Database::Heroes::Instance().Get(hero, record)) InitMinion(record.minion);
}

void ObjectPooler::InitMinion(uint16_t index, std::function<void()> callback) {
    Database::BinaryEntity entity;
    if (!Database::Entities::Instance().Get(index, entity) || !Minions) return;
    Minions->ListOf(entity.prefab);
    int32_t copies = MinionsPoolMultiplier;
    // The first exception for the index replaces the general number. With a multiplier of 3 and an
    // exception of 1 for index 12, unit 12 gets one copy and the others three.
    for (const KVPair& exception : exceptionMinions) {
        if (exception.Key != index) continue;
        copies = exception.Value;
        break;
    }
    for (int32_t copy = 0; copy < copies; ++copy) {
        ObjectCallback done;
        // Only the last copy requested carries the callback, so it runs at most once for the unit.
        if (copy + 1 == copies && callback) done = [callback](Engine::Object&) { callback(); };
        LoadMinion(entity, nullptr, std::move(done));
    }
}

// Loads one copy in the background and reports through `callback` or `failed`. A request refused
// up front calls `failed` before this method returns, so callers must be ready for that. A null
// parent means the pool's own object.
void ObjectPooler::LoadMinion(const Database::BinaryEntity& entity, Engine::Object* parent, ObjectCallback callback,
                              std::function<void()> failed) {
    Engine::Assets* loader = Loader();
    if (!loader || !Minions || !IsTemplateName(entity.prefab)) {
        Engine::Log::Warning("the unit template '{}' cannot be loaded", entity.prefab);
        if (failed) failed();
        return;
    }
    const Engine::AssetRequest request =
        loader->Instantiate(MinionsPath + "/" + entity.prefab, parent ? parent : &Minions->object());
    // The record and both callbacks are captured by value, because the caller's own, such as the
    // local record in InitMinion, may be gone when the load completes.
    Listen(request->Completed, [this, entity, callback, failed](const Engine::AssetOperation& operation) {
        Engine::Object* copy = operation.object().Get();
        // Minions is tested again because the pool may have gone away while the load was running.
        if (operation.failed() || !copy || !Minions) {
            Engine::Log::Warning("the unit template '{}' did not load: {}", entity.prefab, operation.error());
            if (failed) failed();
            return;
        }
        copy->SetActive(false);
        PrepareModels(*copy);
        ScaleDebugCircles(*copy, entity);
        copy->SetName(entity.prefab);
        // The copy is filed only once it is asleep, prepared and named, so GetMinion cannot hand
        // out a half-finished one. The callback runs last and receives an object that is already
        // in the list and still inactive.
        Minions->ListOf(entity.prefab).emplace_back(*copy);
        if (callback) callback(*copy);
    });
}

// Both links must agree: the proxy names a live entity, and that entity's SceneTransform points
// back at this object. A proxy still naming an entity that has died or taken another object
// therefore does not block reuse.
bool ObjectPooler::BoundToLiveEntity(const Engine::Object& object) {
    ClientWorld* world = ClientWorld::Instance();
    const Engine::Ref<EntityProxyBehaviour> proxy = object.Get<EntityProxyBehaviour>();
    if (!world || !proxy || !world->IsAlive(proxy->Entity)) return false;
    const SceneTransform* bound = world->Find<SceneTransform>(proxy->Entity);
    return bound && bound->object.Get() == &object;
}

// A free copy is returned and also passed to `callback` before the return. Null means that a load
// was requested instead, and its outcome arrives through `callback` or `failed`.
Engine::Object* ObjectPooler::GetMinion(const Database::BinaryEntity& entity, ObjectCallback callback,
                                        std::function<void()> failed) {
    Engine::Log::Info("RequestedFromMinionsPool: {}", entity.prefab);
    Engine::Object* free = nullptr;
    if (Minions) {
        const auto found = Minions->pooledObjects.find(entity.prefab);
        if (found != Minions->pooledObjects.end()) {
            for (const Engine::Ref<Engine::Object>& pooled : found->second) {
                // Being inactive is not enough for a unit: one that sleeps while its entity still
                // lives would otherwise be given to a second entity.
                if (pooled && !pooled->activeSelf() && pooled->name() == entity.prefab && !BoundToLiveEntity(*pooled)) {
                    free = pooled.Get();
                    break;
                }
            }
        }
    }
    if (!free) {
        GetAdditionalUnit(entity, std::move(callback), std::move(failed));
        return nullptr;
    }
    // Copies are shared by template name, so this one may last have served an entity with another
    // collider size.
    ScaleDebugCircles(*free, entity);
    if (callback) callback(*free);
    return free;
}

void ObjectPooler::GetAdditionalUnit(const Database::BinaryEntity& entity, ObjectCallback callback,
                                     std::function<void()> failed) {
    Engine::Log::Info("No free unit object {} in the pool: making one more", entity.prefab);
    // The extra copy is loaded under the pool object and joins the template's list, so later
    // requests can reuse it.
    LoadMinion(entity, nullptr, std::move(callback), std::move(failed));
}

Engine::Object* ObjectPooler::GetEffect(const std::string& name) {
    Engine::Log::Info("RequestedFromEffectsPool: {}", name);
    return Effects ? Effects->GetObject(name) : nullptr;
}

void ObjectPooler::MinionBack(Engine::Object& object) {
    // Moves the unit back under the pool without shifting it on screen. It is not put to sleep
    // here, but ClearPool can reach it again, since that destroys the pool object's children.
    if (Minions) object.SetParent(&Minions->object(), Engine::Keep::World);
}

void ObjectPooler::ClearMinionsPool() {
    if (Minions) Minions->ClearPool();
}

void ObjectPooler::DisableAllPulledObjects() {
    // Units are left alone; only effect copies are put to sleep.
    if (Effects) Effects->DisableAllPulledObjects();
}

void ObjectPooler::DisableMinionsHpBars() {
    if (Minions) Minions->DisableHpBars();
}

void ObjectPooler::ScaleDebugCircles(Engine::Object& object, const Database::BinaryEntity& entity) const {
    if (!AppInitSettings::Instance().EnableColliders) return;
    const auto circles = object.GetInChildren<DebugCircles>(Engine::Inactive::Include);
    const float scale = object.transform().localScale().x;
    // The scale is a divisor below, so zero has to leave here.
    if (!circles || scale == 0) return;
    // Dividing makes up for the object's own scale: a collider of 2 on an object scaled by 0.5 is
    // passed on as 4.
    circles->ScaleDebugCollider(entity.collider / scale);
    // A unit without an offence record keeps whatever aggro circle the copy already has.
    if (const auto offence = Database::Components::Instance().Get<Database::MinionOffence>().Find(entity.index)) {
        circles->ScaleDebugAggro(offence->aggro / scale);
    }
}

}  // namespace Tarvex::Client
