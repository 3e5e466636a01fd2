#include <Tarvel/EnteredEntities.h>

#include "World/EntityData.h"

#include <algorithm>
#include <bit>
#include <random>

namespace
{
constexpr std::size_t kFirstBuckets = 64;

/// The last steps of MurmurHash3: each bit of the input reaches every bit of the hash.
std::uint64_t Mix(std::uint64_t bits)
{
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    bits *= 0xc4ceb9fe1a85ec53ULL;
    bits ^= bits >> 33;
    return bits;
}
} // namespace

CEnteredEntities::CEnteredEntities() : m_seed((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()) {}

std::size_t CEnteredEntities::BucketOf(std::uint64_t id) const
{
    // Ids that differ only in the bits below the buckets' count lie in buckets of their own, one after the other as
    // the ids count up, so that a level whose ids count up fills the buckets in order and no two of its ids share one.
    // The higher bits, mixed with the seed, say where such a run starts.
    const auto shift = static_cast<unsigned>(std::countr_zero(m_buckets.size()));
    return static_cast<std::size_t>(id + Mix((id >> shift) ^ m_seed)) & (m_buckets.size() - 1);
}

CEntity* CEnteredEntities::Find(std::uint64_t id) const
{
    CEntity* entity = m_buckets.empty() ? nullptr : m_buckets[BucketOf(id)];
    while (entity && entity->GetData().m_enteredId != id)
    {
        entity = entity->GetData().m_nextEntered;
    }
    return entity;
}

void CEnteredEntities::Enter(CEntity& entity, std::uint64_t id)
{
    SEntityData& data = entity.GetData();
    data.m_enteredSlot = m_list.size();
    data.m_enteredId = id;
    m_list.push_back(&entity);
    if (m_list.size() - m_holes > m_buckets.size())
    {
        Grow();
        return;
    }
    CEntity*& bucket = m_buckets[BucketOf(id)];
    data.m_nextEntered = bucket;
    bucket = &entity;
}

bool CEnteredEntities::Holds(const CEntity& entity) const
{
    const SEntityData& data = entity.GetData();
    return data.m_enteredId && data.m_enteredSlot < m_list.size() && m_list[data.m_enteredSlot] == &entity;
}

void CEnteredEntities::FetchPlaceOf(const CEntity& entity) const
{
    const SEntityData& data = entity.GetData();
    if (data.m_enteredId && data.m_enteredSlot < m_list.size())
    {
        __builtin_prefetch(&m_list[data.m_enteredSlot]);
        __builtin_prefetch(&m_buckets[BucketOf(*data.m_enteredId)]);
    }
}

void CEnteredEntities::Leave(CEntity& entity)
{
    if (!Holds(entity))
    {
        return;
    }
    SEntityData& data = entity.GetData();
    CEntity** link = &m_buckets[BucketOf(*data.m_enteredId)];
    while (*link && *link != &entity)
    {
        link = &(*link)->GetData().m_nextEntered;
    }
    if (*link)
    {
        *link = data.m_nextEntered;
    }
    data.m_nextEntered = nullptr;
    data.m_enteredId.reset();
    m_list[data.m_enteredSlot] = nullptr;
    ++m_holes;
}

void CEnteredEntities::CloseHolesIfMany()
{
    if (2 * m_holes <= m_list.size())
    {
        return;
    }
    std::erase(m_list, nullptr);
    for (std::size_t slot = 0; slot < m_list.size(); ++slot)
    {
        m_list[slot]->GetData().m_enteredSlot = slot;
    }
    m_holes = 0;
}

void CEnteredEntities::Grow()
{
    m_buckets.assign(std::max(2 * m_buckets.size(), kFirstBuckets), nullptr);
    for (auto each = m_list.rbegin(); each != m_list.rend(); ++each)
    {
        if (CEntity* entity = *each)
        {
            SEntityData& data = entity->GetData();
            CEntity*& bucket = m_buckets[BucketOf(*data.m_enteredId)];
            data.m_nextEntered = bucket;
            bucket = entity;
        }
    }
}
