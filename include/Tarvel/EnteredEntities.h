#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/Export.h>

#include <cstdint>

class CEntity;

/// The entities that the entity system has entered: a list in the order they entered, which the passes walk, and an
/// index by the id under which each entered. A slot of the list is null where an entity has left. The index is a
/// chain of entities for each bucket, linked through their data, so that entering and leaving take no block of the
/// heap, and an entity that leaves reads its bucket and, most often, nothing but its own data.
class TARVEL_API CEnteredEntities
{
public:
    CEnteredEntities();

    /// Null when no entity has entered under the id.
    CEntity* Find(std::uint64_t id) const;

    /// Enters the entity last under the id, which must be free.
    void Enter(CEntity& entity, std::uint64_t id);

    /// Takes the entity out of the index and leaves a hole at its slot, if it has entered.
    void Leave(CEntity& entity);

    /// Fetches into the cache, without waiting on it, what Leave reads of the index besides the entity's data.
    void FetchPlaceOf(const CEntity& entity) const;

    /// Whether the entity has entered, under whatever id.
    bool Holds(const CEntity& entity) const;

    /// Closes the holes, keeping the order, once they are half the list. Never while the list is walked.
    void CloseHolesIfMany();

    /// The slots in the order of entry, holes included.
    std::size_t GetSlotCount() const { return m_list.size(); }
    CEntity* GetSlot(std::size_t slot) const { return m_list[slot]; }

private:
    std::size_t BucketOf(std::uint64_t id) const;

    /// Doubles the buckets, or makes the first ones, and files each entity again. It walks the list, which is mostly
    /// the order of the entities' memory, from its end, so that each chain then lists the entities that were there
    /// oldest first, as they leave when their level is unloaded.
    void Grow();

    geVector<CEntity*> m_list;
    std::size_t m_holes = 0;

    /// None before the first entity enters; then a power of two of them, at least as many as the entities.
    geVector<CEntity*> m_buckets;

    /// Drawn for each index, so that no file can choose ids that share a bucket.
    std::uint64_t m_seed;
};
