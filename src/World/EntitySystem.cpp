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
    ClosePassHolesBetweenPasses();
    const float dt = CGameTime::GetInstance()->GetTimeStep(CGameTime::ETimerType::Game);
    ++m_passesRunning;
    // Those that enter during the pass wait for the next one; those that leave are skipped.
    SEntityData::VisitPrefetched(
        m_passEntities.size(), [this](std::size_t slot) { return m_passEntities[slot]; },
        [update, dt](CEntity& entity) { (entity.*update)(dt); });
    --m_passesRunning;
}

void CEntitySystem::EnterPass(CEntity& entity)
{
    // Also here, so that entities that come and go between passes leave no more than as many holes.
    ClosePassHolesBetweenPasses();
    entity.GetData().m_passSlot = m_passEntities.size();
    m_passEntities.push_back(&entity);
}

void CEntitySystem::LeavePass(CEntity& entity)
{
    // The pass under way must not reach it. Searched for each entity, it would make destroying many take the square
    // of their number.
    const std::size_t slot = entity.GetData().m_passSlot;
    if (slot < m_passEntities.size() && m_passEntities[slot] == &entity)
    {
        m_passEntities[slot] = nullptr;
        ++m_passHoles;
    }
}

void CEntitySystem::ClosePassHolesBetweenPasses()
{
    if (m_passesRunning != 0 || 2 * m_passHoles <= m_passEntities.size())
    {
        return;
    }
    std::erase(m_passEntities, nullptr);
    for (std::size_t slot = 0; slot < m_passEntities.size(); ++slot)
    {
        m_passEntities[slot]->GetData().m_passSlot = slot;
    }
    m_passHoles = 0;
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
    const auto [entry, isNew] = m_entities.try_emplace(id, entity);
    if (!isNew && !entry->second->GetData().m_unspawnQueued)
    {
        // The entry stays with the entity that holds it, also when this one leaves.
        return false;
    }
    if (!isNew)
    {
        // Undo and redo within one step bring an id back before its last bearer has gone.
        CEntity& replaced = *std::exchange(entry->second, entity);
        replaced.GetData().m_enteredId.reset();
        LeavePass(replaced);
    }
    entity->GetData().m_enteredId = id;
    EnterPass(*entity);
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

void CEntitySystem::QueueUnSpawn(CHandle<CEntity> entity, std::function<void()> completion, bool pooled)
{
    PushTask([this, entity = std::move(entity), completion = std::move(completion), pooled] {
        if (!entity.IsValid())
        {
            return;
        }
        UnSpawnNow(*entity.Get(), pooled);
        if (completion)
        {
            completion();
        }
    });
}

void CEntitySystem::UnSpawnNow(CEntity& entity, bool pooled)
{
    SEntityData& data = entity.GetData();
    if (const std::optional<std::uint64_t> id = std::exchange(data.m_enteredId, std::nullopt))
    {
        if (const auto entry = m_entities.find(*id); entry != m_entities.end() && entry->second == &entity)
        {
            m_entities.erase(entry);
            LeavePass(entity);
        }
    }
    entity.UnSpawn();
    // Else a parent's list would keep every short-lived child that it ever had.
    entity.LeaveParent();
    // A last hook that moves the entity files its sprite again.
    CWorld::GetInstance()->RemoveEntityFromWorld(entity.GetHandle());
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
    const auto entry = m_entities.find(entity.GetData().m_enteredId.value_or(0));
    if (entry != m_entities.end() && entry->second == &entity)
    {
        m_entities.erase(entry);
        LeavePass(entity);
    }
}

bool CEntitySystem::IsLeaving(const CEntity& entity)
{
    return entity.GetData().m_unspawnQueued;
}

bool CEntitySystem::IsInLevel(const CEntity& entity) const
{
    const SEntityData& data = entity.GetData();
    const auto found = data.m_enteredId ? m_entities.find(*data.m_enteredId) : m_entities.end();
    return found != m_entities.end() && found->second == &entity && !IsLeaving(entity);
}

CHandle<CEntity> CEntitySystem::GetEntity(std::uint64_t id) const
{
    const auto found = m_entities.find(id);
    return found != m_entities.end() && !IsLeaving(*found->second) ? found->second->GetHandle() : CHandle<CEntity>();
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
    for (const auto& [id, entity] : m_entities)
    {
        if (!IsLeaving(*entity) && predicate(*entity))
        {
            found.push_back(entity->GetHandle());
        }
    }
    return found;
}
