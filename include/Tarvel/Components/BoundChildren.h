#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/Handle.h>

#include <memory>

class CEntity;

/// A parent's bound children in binding order, each as often as it was bound. Counting and removing a child cost the
/// same however long the list is: a list of more than kCounted children keeps an index of them, and a removed entry
/// leaves a hole, closed with the others once there are as many holes as children.
class TARVEL_API CBoundChildren
{
public:
    struct SEntry
    {
        /// Reads null in a hole.
        CHandle<CEntity> child;

        /// The child's next entry, or kNone; kept with the index only.
        std::uint32_t next;
    };

    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    /// A list up to this long is searched; a longer one keeps its index.
    static constexpr std::size_t kCounted = 16;

    /// The entries in binding order, holes and dead children included.
    const geVector<SEntry>& GetEntries() const { return m_entries; }

    void Append(const CHandle<CEntity>& child);

    /// How many entries the child has; 0 for a dead handle.
    std::size_t Count(const CHandle<CEntity>& child) const;

    /// Removes up to `count` entries of the child, the first first.
    void Remove(const CHandle<CEntity>& child, std::size_t count);
    void RemoveAll(const CHandle<CEntity>& child);

    void Clear();

private:
    /// A child's entries, first to last, linked through SEntry::next.
    struct SListing
    {
        CHandle<CEntity> child;
        std::uint32_t count = 0;
        std::uint32_t first = kNone;
        std::uint32_t last = kNone;
    };

    using Index = geHashMap<const CEntity*, SListing>;

    void RemoveSearched(const CHandle<CEntity>& child, std::size_t count);
    void RemoveIndexed(const CHandle<CEntity>& child, std::size_t count);
    /// Adds the entry to its child's listing, after the entries before it.
    void IndexSlot(std::uint32_t slot);
    /// For a short list, which has no holes.
    void BuildIndex();
    /// Closes the holes and drops dead children, and the index with them for a short list.
    void Compact();

    geVector<SEntry> m_entries;

    /// By entity; null while the list is short.
    std::unique_ptr<Index> m_index;
    std::size_t m_holes = 0;
};
