#include <Tarvel/Components/BoundChildren.h>

#include <Tarvel/Entity.h>

#include <algorithm>
#include <limits>

void CBoundChildren::Append(const CHandle<CEntity>& child)
{
    m_entries.push_back({child, kNone});
    if (m_index)
    {
        IndexSlot(static_cast<std::uint32_t>(m_entries.size() - 1));
    }
    else if (m_entries.size() > kCounted)
    {
        Compact();
    }
}

std::size_t CBoundChildren::Count(const CHandle<CEntity>& child) const
{
    if (!child.IsValid())
    {
        return 0;
    }
    if (!m_index)
    {
        return static_cast<std::size_t>(std::ranges::count(m_entries, child, &SEntry::child));
    }
    const auto found = m_index->find(child.Get());
    return found != m_index->end() && found->second.child == child ? found->second.count : 0;
}

void CBoundChildren::Remove(const CHandle<CEntity>& child, std::size_t count)
{
    if (child.IsValid())
    {
        m_index ? RemoveIndexed(child, count) : RemoveSearched(child, count);
    }
}

void CBoundChildren::RemoveAll(const CHandle<CEntity>& child)
{
    Remove(child, std::numeric_limits<std::size_t>::max());
}

void CBoundChildren::Clear()
{
    m_entries = {};
    m_index.reset();
    m_holes = 0;
}

void CBoundChildren::RemoveSearched(const CHandle<CEntity>& child, std::size_t count)
{
    // A short list has no holes.
    for (auto entry = m_entries.begin(); count > 0 && entry != m_entries.end();)
    {
        if (entry->child == child)
        {
            entry = m_entries.erase(entry);
            --count;
        }
        else
        {
            ++entry;
        }
    }
}

void CBoundChildren::RemoveIndexed(const CHandle<CEntity>& child, std::size_t count)
{
    const auto found = m_index->find(child.Get());
    if (found == m_index->end() || !(found->second.child == child))
    {
        return;
    }
    SListing& listing = found->second;
    for (; count > 0 && listing.count > 0; --count, --listing.count)
    {
        SEntry& entry = m_entries[listing.first];
        listing.first = entry.next;
        entry = {{}, kNone};
        ++m_holes;
    }
    if (listing.count == 0)
    {
        m_index->erase(found);
    }
    if (m_holes > m_entries.size() - m_holes)
    {
        Compact();
    }
}

void CBoundChildren::IndexSlot(std::uint32_t slot)
{
    const CHandle<CEntity>& child = m_entries[slot].child;
    if (!child.IsValid())
    {
        return;
    }
    // A listing whose handle reads another entity, or none, is left from an entity that lived at that address.
    if (SListing& listing = (*m_index)[child.Get()]; listing.child == child && listing.count > 0)
    {
        m_entries[listing.last].next = slot;
        listing.last = slot;
        ++listing.count;
    }
    else
    {
        listing = {child, 1, slot, slot};
    }
}

void CBoundChildren::Compact()
{
    // Into a vector of the children's size, so that a list that has shrunk gives its room back.
    geVector<SEntry> kept;
    kept.reserve(m_entries.size() - m_holes);
    for (SEntry& entry : m_entries)
    {
        if (entry.child.IsValid())
        {
            kept.push_back({std::move(entry.child), kNone});
        }
    }
    m_entries = std::move(kept);
    m_holes = 0;
    m_index.reset();
    if (m_entries.size() > kCounted)
    {
        m_index = std::make_unique<Index>();
        m_index->reserve(m_entries.size());
        for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot)
        {
            IndexSlot(slot);
        }
    }
}
