#pragma once

#include <Tarvel/EnteredEntities.h>
#include <Tarvel/Entity.h>
#include <Tarvel/Singleton.h>
#include <Tarvel/TaskQueue.h>

/// Finds entities by id, updates them, and decides when they spawn and unspawn: never at the call that asks for it,
/// but in the order of asking at the start of the next pre-physics pass.
class TARVEL_API CEntitySystem : public CSingleton<CEntitySystem>
{
public:
    /// Runs the task in turn with the spawns and unspawns.
    void PushTask(std::function<void()> task) { m_tasks.Push(std::move(task)); }

    /// A pass visits the entities that were entered when it began.
    void UpdatePrePhys();
    void UpdatePostPhys();

    /// Enters the entity under its id at once and queues its spawn; it takes no ownership. An id that is in use is
    /// reported and stays with the first entity, unless that one's unspawn is already queued: the unspawn of the one
    /// refused leaves it there.
    void SpawnEntity(CEntity* entity);

    /// The same, but an id that is in use is left to the caller to report: false then.
    [[nodiscard]] bool TrySpawnEntity(CEntity* entity);

    /// Queues the unspawn, after which the entity's handles read null and the pool has taken it over from its layer.
    /// The completion runs after that, and not at all when the entity is gone by then.
    void UnSpawnEntity(CHandle<CEntity> entity, std::function<void()> completion = {});
    /// Queues the unspawn of each entity, as UnSpawnEntity does, after which each is destroyed instead of pooled: for
    /// the editor's deletion, whose undo makes the entities anew from their text, so that the pool doesn't grow at
    /// each undo.
    void DestroyEntities(const geVector<CHandle<CEntity>>& entities);

    /// Whether the entity is the one entered under its id, and its unspawn is not queued. One whose unspawn is queued
    /// has left the level at once, as it has left its layer: no query finds it, though the passes update it until it
    /// goes. So an edit sees the level that it would see a step later, however many edits a frame makes.
    bool IsInLevel(const CEntity& entity) const;

    /// Whether the entity's unspawn is queued, so that it has left the level.
    static bool IsLeaving(const CEntity& entity);

    /// Empty for an unknown id, and for an entity that is not in the level.
    CHandle<CEntity> GetEntity(std::uint64_t id) const;

    /// Makes an entity in the layer, or in the runtime layer when that is null. Without history it is a pooled entity
    /// if there is one, which keeps the state of its last life and ignores `mirrored`. Without an archetype or any
    /// layer, that is reported and the handle is empty.
    CHandle<CEntity> SpawnFromArchetype(const glm::vec3& position, CArchetype* archetype, bool mirrored, CLayer* layer,
                                        bool withHistory);

    /// The entities of the level whose sprite, as last placed, covers the point of the screen plane.
    geVector<CHandle<CEntity>> GetEntitiesAtScreenPos(const glm::vec2& point) const;

    /// The entities of the level whose position lies in the rectangle. A size may be negative; the edge with the
    /// smaller coordinate is inside and the other is not.
    geVector<CHandle<CEntity>> GetEntitiesInScreenRect(const glm::vec2& position, const glm::vec2& size) const;
    geVector<CHandle<CEntity>> GetEntitiesInWorldRect(const glm::vec2& position, const glm::vec2& size, float z) const;

private:
    friend class CEntity;

    void OnEntityDestroyed(CEntity& entity);
    /// Marks the entity as leaving and takes it out of its layer's list.
    void Retire(CEntity& entity);
    void QueueUnSpawn(CHandle<CEntity> entity, std::function<void()> completion, bool pooled);
    /// The subject of an unspawn is its handle's cell, which the task keeps alive. The entity is read from it anew at
    /// each stage, since an earlier task may have destroyed it.
    static void FetchUnSpawned(const void* subject, int stage);
    void UnSpawnNow(CEntity& entity, bool pooled);
    void RunPass(void (CEntity::*update)(float));
    /// Closes the holes of the list first, when they are many and no pass is under way.
    void Enter(CEntity& entity, std::uint64_t id);
    /// The entered entities' holes are closed only then: a pass under way walks their list.
    void CloseHolesBetweenPasses();
    std::unique_ptr<CEntity> Reclaim(CArchetype& archetype, const glm::vec3& position);
    geVector<CHandle<CEntity>> FindEntities(const std::function<bool(const CEntity&)>& predicate) const;

    /// What the passes walk, and the index by id. For a level, the order of entry is that of its file, and mostly of
    /// the entities' memory.
    CEnteredEntities m_entered;
    int m_passesRunning = 0;

    CTaskQueue m_tasks;

    /// By archetype name; the last in is the first out.
    geHashMap<geString, geVector<std::unique_ptr<CEntity>>> m_entityPool;
};
