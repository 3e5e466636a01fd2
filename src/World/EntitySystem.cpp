#include <Tarvel/EntitySystem.h>

#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/GameTime.h>
#include <Tarvel/Layer.h>
#include <Tarvel/World.h>

#include "World/EntityData.h"

#include <cinttypes>

void CEntitySystem::UpdatePrePhys()
{
    m_tasks.Drain();
    RunPass(&CEntity::UpdatePrePhys);
}

void CEntitySystem::UpdatePostPhys()
{
    RunPass(&CEntity::UpdatePostPhys);
}

void CEntitySystem::RunPass(void (CEntity::*update)(float))
{
    CloseHolesBetweenPasses();
    const float dt = CGameTime::GetInstance()->GetTimeStep(CGameTime::ETimerType::Game);
    ++m_passesRunning;
    // Those that enter during the pass wait for the next one; those that leave are skipped.
    SEntityData::VisitPrefetched(
        m_entered.GetSlotCount(), [this](std::size_t slot) { return m_entered.GetSlot(slot); },
        [update, dt](CEntity& entity) { (entity.*update)(dt); });
    --m_passesRunning;
}

void CEntitySystem::Enter(CEntity& entity, std::uint64_t id)
{
    // Also here, so that entities that come and go between passes leave no more than as many holes.
    CloseHolesBetweenPasses();
    m_entered.Enter(entity, id);
}

void CEntitySystem::CloseHolesBetweenPasses()
{
    if (m_passesRunning == 0)
    {
        m_entered.CloseHolesIfMany();
    }
}

void CEntitySystem::SpawnEntity(CEntity* entity)
{
    if (!TrySpawnEntity(entity))
    {
        TARVEL_FAIL("Error: Duplicate entity id: %" PRIu64 "!", entity->GetId());
    }
}

bool CEntitySystem::TrySpawnEntity(CEntity* entity)
{
    PushTask([handle = entity->GetHandle()] {
        if (handle.IsValid())
        {
            handle->Spawn();
        }
    });

    const std::uint64_t id = entity->GetId();
    if (CEntity* holder = m_entered.Find(id))
    {
        if (!holder->GetData().m_unspawnQueued)
        {
            // The id stays with the entity that holds it, also when this one leaves.
            return false;
        }
        // Undo and redo within one step bring an id back before its last bearer has gone.
        m_entered.Leave(*holder);
    }
    Enter(*entity, id);
    return true;
}

void CEntitySystem::UnSpawnEntity(CHandle<CEntity> entity, std::function<void()> completion)
{
    if (!entity.IsValid())
    {
        return;
    }
    Retire(*entity.Get());
    QueueUnSpawn(std::move(entity), std::move(completion), true);
}

void CEntitySystem::Retire(CEntity& entity)
{
    if (!std::exchange(entity.GetData().m_unspawnQueued, true) && entity.GetLayer())
    {
        entity.GetLayer()->Retire(entity);
    }
}

void CEntitySystem::DestroyEntities(const geVector<CHandle<CEntity>>& entities)
{
    for (const CHandle<CEntity>& entity : entities)
    {
        if (entity.IsValid())
        {
            Retire(*entity.Get());
            QueueUnSpawn(entity, {}, false);
        }
    }
}

void CEntitySystem::FetchUnSpawned(const void* subject, int stage)
{
    const auto& cell = *static_cast<const CHandleProxy<CEntity>*>(subject);
    if (stage == 0)
    {
        __builtin_prefetch(&cell);
        return;
    }
    const auto* entity = static_cast<const CEntity*>(cell.object);
    if (!entity)
    {
        return;
    }
    const auto fetchAll = [](const auto* object) {
        const auto* bytes = reinterpret_cast<const char*>(object);
        for (std::size_t line = 0; line < sizeof(*object); line += 64)
        {
            __builtin_prefetch(bytes + line);
        }
        __builtin_prefetch(bytes + sizeof(*object) - 1);
    };
    if (stage == 1)
    {
        fetchAll(entity);
        return;
    }
    const SEntityData& data = entity->GetData();
    if (stage == 2)
    {
        fetchAll(&data);
        return;
    }
    if (stage == 3)
    {
        for (const auto& [typeId, component] : data.m_components)
        {
            __builtin_prefetch(&typeId);
        }
        GetInstance()->m_entered.FetchPlaceOf(*entity);
        return;
    }
    for (const auto& [typeId, component] : data.m_components)
    {
        __builtin_prefetch(component.get());
    }
    if (auto* sprite = entity->GetComponent<CGfxAndSoundComponent>())
    {
        __builtin_prefetch(&sprite->GetGridEntry());
    }
}

void CEntitySystem::QueueUnSpawn(CHandle<CEntity> entity, std::function<void()> completion, bool pooled)
{
    const STaskSubject subject{.fetch = entity.GetCell() ? FetchUnSpawned : nullptr, .subject = entity.GetCell()};
    m_tasks.Push(
        [this, entity = std::move(entity), completion = std::move(completion), pooled] {
            if (!entity.IsValid())
            {
                return;
            }
            UnSpawnNow(*entity.Get(), pooled);
            if (completion)
            {
                completion();
            }
        },
        subject);
}

void CEntitySystem::UnSpawnNow(CEntity& entity, bool pooled)
{
    SEntityData& data = entity.GetData();
    // A pass under way finds a hole in its place.
    m_entered.Leave(entity);
    entity.UnSpawn();
    // Else a parent's list would keep every short-lived child that it ever had.
    entity.LeaveParent();
    // A last hook that moves the entity files its sprite again. Taken out directly, since a handle made for the call
    // would count its references up and down, each a locked instruction, for each entity that leaves.
    if (auto* sprite = entity.GetComponent<CGfxAndSoundComponent>())
    {
        sprite->GetGridEntry().Remove();
    }
    entity.InvalidateHandle();
    data.m_unspawnQueued = false;

    // An entity that no layer owns stays with whoever does; one that is not pooled ends here.
    std::unique_ptr<CEntity> owned = data.m_layer ? data.m_layer->Release(entity) : nullptr;
    if (owned && pooled)
    {
        m_entityPool[data.m_archetypeName].push_back(std::move(owned));
    }
}

void CEntitySystem::OnEntityDestroyed(CEntity& entity)
{
    m_entered.Leave(entity);
}

bool CEntitySystem::IsLeaving(const CEntity& entity)
{
    return entity.GetData().m_unspawnQueued;
}

bool CEntitySystem::IsInLevel(const CEntity& entity) const
{
    return m_entered.Holds(entity) && !IsLeaving(entity);
}

CHandle<CEntity> CEntitySystem::GetEntity(std::uint64_t id) const
{
    const CEntity* entity = m_entered.Find(id);
    return entity && !IsLeaving(*entity) ? entity->GetHandle() : CHandle<CEntity>();
}

geVector<CHandle<CEntity>> CEntitySystem::GetEntitiesAtScreenPos(const glm::vec2& point) const
{
    return FindEntities([&](const CEntity& entity) {
        const auto* sprite = entity.GetComponent<CGfxAndSoundComponent>();
        return sprite && sprite->GetGlobalBounds().contains(point.x, point.y);
    });
}

geVector<CHandle<CEntity>> CEntitySystem::GetEntitiesInScreenRect(const glm::vec2& position,
                                                                  const glm::vec2& size) const
{
    const sf::FloatRect rect(position.x, position.y, size.x, size.y);
    return FindEntities([&](const CEntity& entity) {
        const glm::vec2 point = CWorld::GetInstance()->ThreeDToIso(entity.GetPos(), 1.0f);
        return rect.contains(point.x, point.y);
    });
}

geVector<CHandle<CEntity>> CEntitySystem::GetEntitiesInWorldRect(const glm::vec2& position, const glm::vec2& size,
                                                                 float z) const
{
    const sf::FloatRect rect(position.x, position.y, size.x, size.y);
    return FindEntities([&](const CEntity& entity) {
        const glm::vec3 point = entity.GetPos();
        return point.z == z && rect.contains(point.x, point.y);
    });
}

geVector<CHandle<CEntity>> CEntitySystem::FindEntities(const std::function<bool(const CEntity&)>& predicate) const
{
    geVector<CHandle<CEntity>> found;
    for (std::size_t slot = 0; slot < m_entered.GetSlotCount(); ++slot)
    {
        if (const CEntity* entity = m_entered.GetSlot(slot); entity && !IsLeaving(*entity) && predicate(*entity))
        {
            found.push_back(entity->GetHandle());
        }
    }
    return found;
}
