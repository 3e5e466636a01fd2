#include <Tarvel/Layer.h>

#include <Tarvel/Assert.h>
#include <Tarvel/EntitySystem.h>

#include "World/EntityData.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

namespace
{
/// The entities of a file that share one fault, for a single report.
struct SEntityTally
{
    void Add(const CEntity& entity) { firstId = count++ == 0 ? entity.GetId() : firstId; }

    std::size_t count = 0;
    std::uint64_t firstId = 0;
};

using EntitySlots = geVector<std::unique_ptr<CEntity>>;

/// A list closes its holes once they are this many times its entities, and a few more. Closing them renumbers each
/// entity that stays, whose data lies anywhere on the heap: so a layer that is cleared one entity at a time, in any
/// order, renumbers about an eighth of its entities in all, and a list holds at most nine slots for each entity.
constexpr std::size_t kHoleSlack = 8;
constexpr std::size_t kFewHoles = 16;

/// Takes the entity out of its slot, leaving a hole; holes at the end go at once.
std::unique_ptr<CEntity> TakeOut(EntitySlots& slots, std::size_t slot, std::size_t& holes)
{
    std::unique_ptr<CEntity> taken = std::move(slots[slot]);
    ++holes;
    while (!slots.empty() && !slots.back())
    {
        slots.pop_back();
        --holes;
    }
    return taken;
}

bool HasTooManyHoles(const EntitySlots& slots, std::size_t holes)
{
    return holes > kHoleSlack * (slots.size() - holes) + kFewHoles;
}
} // namespace

TARVEL_REGISTER(CLayer)
{
    TARVEL_ATTRIBUTE(mName);
    TARVEL_ATTRIBUTE(mParallaxEnabled);
    TARVEL_ATTRIBUTE(mParallaxZLayersIndividually);
    TARVEL_ATTRIBUTE(mEntities);
}

bool CLayer::OnLoadFinalized()
{
    // A vector that is not finite doesn't convert, but a float does: the sprite would vanish, and a body refuse it.
    SEntityTally unusable;
    for (std::size_t slot = 0; slot < mEntities.size(); ++slot)
    {
        const std::unique_ptr<CEntity>& entity = mEntities[slot];
        Adopt(*entity, slot);
        if (!std::isfinite(entity->GetAngle()))
        {
            unusable.Add(*entity);
            entity->SetAngle(0.0f);
        }
    }
    TARVEL_CHECK(unusable.count == 0,
                 "Invalid angle of entity %" PRIu64
                 ", taken as 0: the layer %s has %zu entities whose angle is not finite",
                 unusable.firstId, mName.c_str(), unusable.count);
    return true;
}

void CLayer::Adopt(CEntity& entity, std::size_t slot)
{
    entity.SetParallaxInfo(mParallaxEnabled, mParallaxZLayersIndividually);
    entity.SetLayer(this);
    entity.GetData().m_layerSlot = slot;
}

const geVector<std::unique_ptr<CEntity>>& CLayer::GetEntities() const
{
    CloseHoles();
    return mEntities;
}

void CLayer::SpawnEntities()
{
    // Entities written by hand without an id all have the id 0: one report for the file, not one for each.
    SEntityTally taken;
    for (const std::unique_ptr<CEntity>& entity : mEntities)
    {
        if (!CEntitySystem::GetInstance()->TrySpawnEntity(entity.get()))
        {
            taken.Add(*entity);
        }
    }
    TARVEL_CHECK(taken.count == 0,
                 "Error: Duplicate entity id: %" PRIu64 "! The layer %s has %zu entities whose id is in use",
                 taken.firstId, mName.c_str(), taken.count);
}

CEntity* CLayer::AddEntity(std::unique_ptr<CEntity>&& entity)
{
    CEntity* added = mEntities.emplace_back(std::move(entity)).get();
    Adopt(*added, mEntities.size() - 1);
    CEntitySystem::GetInstance()->SpawnEntity(added);
    return added;
}

CEntity* CLayer::AddEntityCopy(const CEntity& source, bool regenerateId)
{
    auto copy = std::make_unique<CEntity>(source);
    if (regenerateId)
    {
        copy->RegenerateId();
    }
    return AddEntity(std::move(copy));
}

geVector<CEntity*> CLayer::TakeEntities(CLayer& read)
{
    geVector<CEntity*> taken;
    taken.reserve(read.mEntities.size());
    for (std::unique_ptr<CEntity>& entity : read.mEntities)
    {
        taken.push_back(AddEntity(std::move(entity)));
    }
    read.mEntities.clear();
    return taken;
}

void CLayer::DestroyEntity(const CHandle<CEntity>& entity)
{
    CEntitySystem::GetInstance()->UnSpawnEntity(entity);
}

void CLayer::Retire(CEntity& entity)
{
    const std::size_t slot = entity.GetData().m_layerSlot;
    if (slot >= mEntities.size() || mEntities[slot].get() != &entity)
    {
        return;
    }
    entity.GetData().m_layerSlot = m_retired.size();
    m_retired.push_back(TakeOut(mEntities, slot, m_holes));
    if (HasTooManyHoles(mEntities, m_holes))
    {
        CloseHoles();
    }
}

void CLayer::CloseHoles() const
{
    CloseHolesOf(mEntities, m_holes);
}

void CLayer::CloseHolesOf(geVector<std::unique_ptr<CEntity>>& slots, std::size_t& holes)
{
    if (holes == 0)
    {
        return;
    }
    std::erase(slots, nullptr);
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
    {
        slots[slot]->GetData().m_layerSlot = slot;
    }
    holes = 0;
}

std::unique_ptr<CEntity> CLayer::Release(CEntity& entity)
{
    entity.SetLayer(nullptr);
    const std::size_t slot = entity.GetData().m_layerSlot;
    if (slot >= m_retired.size() || m_retired[slot].get() != &entity)
    {
        return nullptr;
    }
    std::unique_ptr<CEntity> released = TakeOut(m_retired, slot, m_retiredHoles);
    if (HasTooManyHoles(m_retired, m_retiredHoles))
    {
        CloseHolesOf(m_retired, m_retiredHoles);
    }
    return released;
}
