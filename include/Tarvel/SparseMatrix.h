#pragma once

#include <Tarvel/Containers.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>

/// An ordered map from signed keys to T, nested N deep, for keys that mostly come in runs of neighbours. A lookup is a
/// binary search of its level, so that a row of sprites with gaps between them is filed in time n log n. Keys are
/// never removed; adding one moves the children of its level that come after it.
template <class T, int N>
class CSparseMatrix
{
public:
    using Child = std::conditional_t<N == 1, T, CSparseMatrix<T, N - 1>>;

    /// Creates the child when it is absent.
    Child& operator[](std::int64_t key)
    {
        const SLookup lookup = Look(key);
        if (lookup.found)
        {
            return m_entries[lookup.child].child;
        }
        // Closing the gap to the next run doesn't merge the two.
        if (lookup.extendsRun)
        {
            ++m_runs[lookup.nextRun - 1].length;
        }
        else
        {
            m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(lookup.nextRun), SRun{key, 1});
        }
        return m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(lookup.child), SEntry{key, {}})->child;
    }

    /// Null when absent.
    Child* Find(std::int64_t key)
    {
        const SLookup lookup = Look(key);
        return lookup.found ? &m_entries[lookup.child].child : nullptr;
    }

    /// The leaf under the keys, outermost first; what is absent on the way is created.
    T& GetLeaf(std::span<const std::int64_t, N> keys)
    {
        Child& child = (*this)[keys.front()];
        if constexpr (N == 1)
        {
            return child;
        }
        else
        {
            return child.GetLeaf(keys.template last<N - 1>());
        }
    }

    /// Null when absent.
    T* FindLeaf(std::span<const std::int64_t, N> keys)
    {
        Child* child = Find(keys.front());
        if constexpr (N == 1)
        {
            return child;
        }
        else
        {
            return child ? child->FindLeaf(keys.template last<N - 1>()) : nullptr;
        }
    }

    /// Calls the function on every leaf, in ascending order of the keys, the outermost first.
    template <class Function>
    void ForEachLeaf(Function&& function)
    {
        for (SEntry& entry : m_entries)
        {
            if constexpr (N == 1)
            {
                function(entry.child);
            }
            else
            {
                entry.child.ForEachLeaf(function);
            }
        }
    }

    /// The entries, each a key and its child, in ascending key order.
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

private:
    struct SRun
    {
        std::int64_t start;
        std::uint64_t length;
    };

    struct SEntry
    {
        std::int64_t key;
        Child child;
    };

    struct SLookup
    {
        /// Where the key's child is, or belongs.
        std::size_t child = 0;
        std::size_t nextRun = 0;
        bool found = false;
        bool extendsRun = false;
    };

    SLookup Look(std::int64_t key) const
    {
        const auto entry = std::ranges::lower_bound(m_entries, key, {}, &SEntry::key);
        SLookup lookup{.child = static_cast<std::size_t>(entry - m_entries.begin())};
        if (entry != m_entries.end() && entry->key == key)
        {
            lookup.found = true;
            return lookup;
        }
        const auto nextRun = std::ranges::upper_bound(m_runs, key, {}, &SRun::start);
        lookup.nextRun = static_cast<std::size_t>(nextRun - m_runs.begin());
        if (nextRun != m_runs.begin())
        {
            const SRun& run = *std::prev(nextRun);
            lookup.extendsRun = static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(run.start) == run.length;
        }
        return lookup;
    }

    geVector<SRun> m_runs;
    geVector<SEntry> m_entries;
};
