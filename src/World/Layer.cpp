#include <Tarvel/Layer.h>

#include <Tarvel/EntitySystem.h>

#include <Tarvel/Assert.h>

#include <algorithm>
#include <cinttypes>

TARVEL_REGISTER(CLayer)
{
    TARVEL_ATTRIBUTE(mName);
    TARVEL_ATTRIBUTE(mParallaxEnabled);
    TARVEL_ATTRIBUTE(mParallaxZLayersIndividually);
    TARVEL_ATTRIBUTE(mEntities);
}

bool CLayer::OnLoadFinalized()
{
    for (const std::unique_ptr<CEntity>& entity : mEntities)
    {
        Adopt(*entity);
    }
    return true;
}

void CLayer::Adopt(CEntity& entity)
{
    entity.SetParallaxInfo(mParallaxEnabled, mParallaxZLayersIndividually);
    entity.SetLayer(this);
}

void CLayer::SpawnEntities()
{
    // Entities written by hand without an id all have the id 0: one report for the file, not one for each.
    std::size_t taken = 0;
    std::uint64_t firstTaken = 0;
    for (const std::unique_ptr<CEntity>& entity : mEntities)
    {
        if (!CEntitySystem::GetInstance()->TrySpawnEntity(entity.get()) && taken++ == 0)
        {
            firstTaken = entity->GetId();
        }
    }
    TARVEL_CHECK(taken == 0,
                 "Error: Duplicate entity id: %" PRIu64 "! The layer %s has %zu entities whose id is in use",
                 firstTaken, mName.c_str(), taken);
}

CEntity* CLayer::AddEntity(std::unique_ptr<CEntity>&& entity)
{
    CEntity* added = mEntities.emplace_back(std::move(entity)).get();
    Adopt(*added);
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

void CLayer::DestroyEntity(const CHandle<CEntity>& entity)
{
    CEntitySystem::GetInstance()->UnSpawnEntity(entity);
}

void CLayer::Retire(CEntity& entity)
{
    // From the back: the youngest entities, such as projectiles, are the likeliest to go.
    const auto found = std::find_if(mEntities.rbegin(), mEntities.rend(),
                                    [&](const std::unique_ptr<CEntity>& owned) { return owned.get() == &entity; });
    if (found != mEntities.rend())
    {
        m_retired.emplace(&entity, std::move(*found));
        mEntities.erase(std::next(found).base());
    }
}

std::unique_ptr<CEntity> CLayer::Release(CEntity& entity)
{
    entity.SetLayer(nullptr);
    const auto retired = m_retired.extract(&entity);
    return retired ? std::move(retired.mapped()) : nullptr;
}
