/*
 * Keeps a list of child handles in the order they were appended, duplicates included, and removes
 * the earliest entries of a child first. A short list is simply searched. Once it outgrows
 * kCounted, an index keyed by entity address chains the slots of each child, and removal leaves
 * holes instead of shifting entries. Compact closes the holes, and drops the index when few enough
 * entries are left.
 */
#include <Tarvel/Components/BoundChildren.h>

#include <Tarvel/Entity.h>

#include <algorithm>
#include <limits>
#include <vector>

void CBoundChildren::Append(const CHandle<CEntity>& child)
{
    m_entries.push_back({child, kNone});
    // The entry is in the list before either branch runs, so BuildIndex picks it up along with the
    // older ones.
    if (m_index)
    {
        IndexSlot(static_cast<std::uint32_t>(m_entries.size() - 1));
    }
    else if (m_entries.size() > kCounted)
    {
        BuildIndex();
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
    // An address can be reused by a later entity, so finding the key is not enough: the stored
    // handle has to match too.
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
    // The count is only an upper limit: both removal paths stop when the child has no entries
    // left.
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
        // Takes the head of the chain. Its next slot has to be read before the entry is
        // overwritten with a hole.
        SEntry& entry = m_entries[listing.first];
        listing.first = entry.next;
        entry = {{}, kNone};
        ++m_holes;
    }
    if (listing.count == 0)
    {
        m_index->erase(found);
    }
    // With 100 entries, 50 holes are tolerated and the 51st compacts. The cost of moving entries
    // is thus spread over many removals.
    if (m_holes > m_entries.size() - m_holes)
    {
        Compact();
    }
}

void CBoundChildren::BuildIndex()
{
    m_index = std::make_unique<Index>();
    // Slots are visited in rising order, so each chain runs in the order of appending, which makes
    // removal take the oldest entry first.
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot)
    {
        IndexSlot(slot);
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
        // The new slot goes on the tail. Its own next is already kNone, which ends the chain.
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
    // Every entry of a live child is on its listing's chain, and a hole on none.
    std::vector<std::uint32_t> moved(m_entries.size(), kNone);
    std::uint32_t kept = 0;
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot)
    {
        if (!m_entries[slot].child.IsValid())
        {
            continue;
        }
        if (kept != slot)
        {
            m_entries[kept] = std::move(m_entries[slot]);
        }
        // For entries A, hole, A the table becomes 0, kNone, 1, so a chain from slot 0 to slot 2
        // is later rewritten to run from 0 to 1.
        moved[slot] = kept++;
    }
    m_entries.resize(kept);
    m_holes = 0;
    // So that a list that has shrunk gives its room back.
    if (m_entries.capacity() > 2 * m_entries.size())
    {
        m_entries.shrink_to_fit();
    }
    if (kept <= kCounted)
    {
        // Old next values may stay in the entries. They do no harm, as a search ignores them and
        // IndexSlot links the chains anew.
        m_index.reset();
        return;
    }
    for (SEntry& entry : m_entries)
    {
        entry.next = entry.next == kNone ? kNone : moved[entry.next];
    }
    // A listing of a child that has died has lost its entries.
    std::erase_if(*m_index, [](const auto& listed) { return !listed.second.child.IsValid(); });
    // Runs after the dead listings are gone, since their slots have no new place in the table.
    for (auto& [entity, listing] : *m_index)
    {
        listing.first = moved[listing.first];
        listing.last = moved[listing.last];
    }
    m_index->rehash(0);
}
