/*
 * Advances the level by one step, and files sprites in the grids that drawing and position queries
 * read. An entity's grid entry remembers its cell, so filing, moving and removing all go through
 * that entry. Parallax sprites have a grid of their own, which the queries here don't search.
 */
#include <Tarvel/World.h>

#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/Physics/PhysicsWorld2D.h>
#include <Tarvel/Profiler.h>

#include "Core/Math.h"

#include <algorithm>

TARVEL_REGISTER(CWorld)
{
    // CWorld is itself the object that the layer list file is loaded into and saved from, so these
    // attributes are that file's content.
    TARVEL_ATTRIBUTE(mXGridIsoCoefs);
    TARVEL_ATTRIBUTE(mYGridIsoCoefs);
    TARVEL_ATTRIBUTE(m_time);
    TARVEL_ATTRIBUTE(m_layerList);
}

namespace
{
// Null for an invalid handle or an entity without a sprite, which makes the callers below do
// nothing.
CGridEntry* FindGridEntry(const CHandle<CEntity>& entity)
{
    auto* sprite = entity.IsValid() ? entity->GetComponent<CGfxAndSoundComponent>() : nullptr;
    return sprite ? &sprite->GetGridEntry() : nullptr;
}
} // namespace

void CWorld::Update(float dt)
{
    m_time += dt;
    TARVEL_PROFILE("CWorld::Update");
    m_tasks.Drain();
    // The two entity passes enclose the physics step: the first runs before bodies move, the
    // second after.
    CEntitySystem::GetInstance()->UpdatePrePhys();
    CPhysicsWorld2D::GetInstance()->Step(dt);
    CEntitySystem::GetInstance()->UpdatePostPhys();
}

CLayer* CWorld::GetLayerByName(const char* name) const
{
    const auto found =
        std::ranges::find_if(m_layers, [name](const SLoadedLayer& loaded) { return loaded.layer->GetName() == name; });
    return found != m_layers.end() ? found->layer.get() : nullptr;
}

void CWorld::AddEntityToWorld(CHandle<CEntity> entity)
{
    if (CGridEntry* entry = FindGridEntry(entity))
    {
        // MoveTo leaves the former cell first, so a repeated call refiles the sprite and never
        // doubles it. Halves round away from zero: 2.5 goes to cell 3, -2.5 to cell -3.
        entry->MoveTo(entity->IsParallaxEnabled() ? m_parallaxBlocks : m_blocks, RoundToCell(entity->GetPos()));
    }
}

void CWorld::RemoveEntityFromWorld(CHandle<CEntity> entity)
{
    if (CGridEntry* entry = FindGridEntry(entity))
    {
        entry->Remove();
    }
}

void CWorld::RemoveFromWorldBlock(CHandle<CEntity> entity, const glm::vec3& position)
{
    // A sprite that has since been filed in another cell stays there.
    if (CGridEntry* entry = FindGridEntry(entity); entry && entry->IsIn(RoundToCell(position)))
    {
        entry->Remove();
    }
}

geVector<CHandle<CEntity>> CWorld::GetEntitiesAtPos(const glm::vec3& position, EZBias minZBias, EZBias maxZBias)
{
    geVector<CHandle<CEntity>> entities;
    const auto x = TruncateSaturated<std::int64_t>(position.x);
    const auto y = TruncateSaturated<std::int64_t>(position.y);
    const auto z = TruncateSaturated<std::int64_t>(position.z);
    auto* slab = m_blocks.Find(z);
    if (!slab)
    {
        return entities;
    }
    slab->ForEach([&](std::int64_t zBias, auto& /*rows*/) {
        // Compared as unsigned, a negative bias becomes huge: with bounds 0 and 5, -1 turns into
        // the largest 64-bit value and is left out.
        const auto key = static_cast<std::uint64_t>(zBias);
        const bool inBounds =
            key >= static_cast<std::uint64_t>(minZBias) && key <= static_cast<std::uint64_t>(maxZBias);
        if (const CBlock* block = inBounds ? m_blocks.FindLeaf(GridKeys(x, y, z, zBias)) : nullptr)
        {
            // GetComponents closes the cell's holes first, so no null sprite is asked for its
            // entity.
            std::ranges::transform(block->GetComponents(), std::back_inserter(entities), &CComponent::GetEntity);
        }
    });
    return entities;
}

// A cell goes away with its last sprite, so don't keep the reference across a move or removal.
const CBlock& CWorld::GetBlock(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t zBias)
{
    // A cell that is asked for is not made, so that the grid holds only cells with sprites.
    static const CBlock kEmpty;
    const CBlock* block = m_blocks.FindLeaf(GridKeys(x, y, z, zBias));
    return block ? *block : kEmpty;
}
