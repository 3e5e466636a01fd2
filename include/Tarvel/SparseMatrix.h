#pragma once

#include <Tarvel/Containers.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>

/// An ordered map from signed keys to T, nested N deep. A level keeps its keys in short sorted chunks, themselves kept
/// in a balanced tree by their first keys, so that a key is found, added or removed in time logarithmic in the keys of
/// its level whatever order they come in, while neighbouring keys stay side by side in memory. A chunk keeps its keys
/// apart from their children, so that a search reads a few lines of keys alone. Adding a key moves the children of its
/// chunk. Removing one from an outer level does too; at the innermost level it leaves a hole in its chunk instead,
/// which no search or walk sees, and the holes are closed once they are half the chunk, so that leaves removed in any
/// order move a few children each in all. A reference to a child holds until a key of its level is added or removed.
template <class T, int N>
class CSparseMatrix
{
public:
    using Child = std::conditional_t<N == 1, T, CSparseMatrix<T, N - 1>>;

    /// Creates the child when it is absent.
    Child& operator[](std::int64_t key)
    {
        if (m_chunks.empty())
        {
            return AddChunk(m_chunks.end(), key);
        }
        auto chunk = FindChunk(key);
        if (key < chunk->first)
        {
            // Only the first chunk can start above a key; it is filed under its first key again.
            auto node = m_chunks.extract(chunk);
            node.key() = key;
            chunk = m_chunks.insert(std::move(node)).position;
        }
        std::size_t index = chunk->second.IndexOf(key);
        if (chunk->second.Holds(index, key))
        {
            return Revive(chunk->second, index);
        }
        if (chunk->second.keys.size() == kChunkSize && chunk->second.holes != 0)
        {
            // At most half are holes: the chunk keeps room for the key.
            CloseHoles(chunk->second);
            index = chunk->second.IndexOf(key);
        }
        if (chunk->second.keys.size() == kChunkSize)
        {
            // A key past a full chunk starts one of its own, so that keys filed in order leave every chunk full.
            if (index == kChunkSize)
            {
                return AddChunk(std::next(chunk), key);
            }
            chunk = Split(chunk, key);
            index = chunk->second.IndexOf(key);
        }
        SChunk& entries = chunk->second;
        entries.keys.insert(entries.keys.begin() + static_cast<std::ptrdiff_t>(index), key);
        entries.holes = (entries.holes & Below(index)) | ((entries.holes & ~Below(index)) << 1);
        return *entries.children.emplace(entries.children.begin() + static_cast<std::ptrdiff_t>(index));
    }

    /// Null when absent.
    Child* Find(std::int64_t key)
    {
        const std::optional<SPlace> place = Locate(key);
        return place ? &place->chunk->second.children[place->index] : nullptr;
    }

    bool IsEmpty() const { return m_chunks.empty(); }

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

    /// Removes the leaf under the keys, if there is one, and with it each level that it leaves without a key, so that
    /// the matrix holds no more than what is in it now.
    void EraseLeaf(std::span<const std::int64_t, N> keys)
    {
        EraseLeafIf(keys, [](T& /*leaf*/) { return true; });
    }

    /// Calls the function on the leaf under the keys, if there is one, and removes the leaf as EraseLeaf does when the
    /// function returns true, in the same walk down the levels. Returns whether the matrix is empty then.
    template <class Function>
    bool EraseLeafIf(std::span<const std::int64_t, N> keys, Function&& function)
    {
        const std::optional<SPlace> place = Locate(keys.front());
        if (!place)
        {
            return m_chunks.empty();
        }
        Child& child = place->chunk->second.children[place->index];
        if constexpr (N == 1)
        {
            if (function(child))
            {
                Vacate(place->chunk, place->index);
            }
        }
        else if (child.EraseLeafIf(keys.template last<N - 1>(), function))
        {
            EraseAt(place->chunk, place->index);
        }
        return m_chunks.empty();
    }

    /// Calls the function on every leaf, in ascending order of the keys, the outermost first.
    template <class Function>
    void ForEachLeaf(Function&& function)
    {
        ForEach([&function](std::int64_t /*key*/, Child& child) {
            if constexpr (N == 1)
            {
                function(child);
            }
            else
            {
                child.ForEachLeaf(function);
            }
        });
    }

    /// Calls the function with each key and its child, in ascending key order.
    template <class Function>
    void ForEach(Function&& function)
    {
        for (auto& [first, entries] : m_chunks)
        {
            for (std::size_t index = 0; index < entries.keys.size(); ++index)
            {
                if (!entries.IsHole(index))
                {
                    function(entries.keys[index], entries.children[index]);
                }
            }
        }
    }

private:
    // Else a chunk that grows would copy its children, and each level under them.
    static_assert(std::is_nothrow_move_constructible_v<Child>);

    /// Keys in ascending order, and the child of each at the same index.
    struct SChunk
    {
        /// Where the key is, or would go.
        std::size_t IndexOf(std::int64_t key) const
        {
            return static_cast<std::size_t>(std::ranges::lower_bound(keys, key) - keys.begin());
        }

        /// Whether the key is there, as a hole or not.
        bool Holds(std::size_t index, std::int64_t key) const { return index < keys.size() && keys[index] == key; }

        bool IsHole(std::size_t index) const { return (holes >> index & 1U) != 0; }

        geVector<std::int64_t> keys;
        geVector<Child> children;
        /// A bit for each index whose key has left; only the innermost level leaves holes.
        std::uint64_t holes = 0;
    };

    /// Keys of a chunk, at most: a chunk is a few cache lines to search and to move, and its holes are a bit each.
    static constexpr std::size_t kChunkSize = 64;
    static_assert(kChunkSize <= 64);

    /// The bits of the indices below the index.
    static std::uint64_t Below(std::size_t index)
    {
        return index >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << index) - 1;
    }

    /// A chunk that falls below this many keys joins a neighbour that has room for them.
    static constexpr std::size_t kSmallChunk = kChunkSize / 4;

    /// Filed by a key that is not above any of theirs, and below all keys of the next chunk.
    using Chunks = geMap<std::int64_t, SChunk>;

    /// The chunk whose keys' range holds the key: the last whose first key is not above it, or the first. The matrix
    /// must not be empty.
    typename Chunks::iterator FindChunk(std::int64_t key)
    {
        auto chunk = m_chunks.upper_bound(key);
        return chunk == m_chunks.begin() ? chunk : std::prev(chunk);
    }

    struct SPlace
    {
        typename Chunks::iterator chunk;
        std::size_t index;
    };

    /// Where the key's child is; none when the key is absent.
    std::optional<SPlace> Locate(std::int64_t key)
    {
        if (m_chunks.empty())
        {
            return std::nullopt;
        }
        const auto chunk = FindChunk(key);
        const std::size_t index = chunk->second.IndexOf(key);
        if (!chunk->second.Holds(index, key) || chunk->second.IsHole(index))
        {
            return std::nullopt;
        }
        return SPlace{chunk, index};
    }

    Child& AddChunk(typename Chunks::iterator hint, std::int64_t key)
    {
        SChunk entries;
        entries.keys.push_back(key);
        entries.children.emplace_back();
        return m_chunks.emplace_hint(hint, key, std::move(entries))->second.children.front();
    }

    /// Moves the upper half of a full chunk without holes into a chunk of its own. Returns the one of the two that the
    /// key belongs in.
    typename Chunks::iterator Split(typename Chunks::iterator chunk, std::int64_t key)
    {
        SChunk& entries = chunk->second;
        const auto half = static_cast<std::ptrdiff_t>(entries.keys.size() / 2);
        SChunk upper;
        upper.keys.assign(entries.keys.begin() + half, entries.keys.end());
        upper.children.assign(std::make_move_iterator(entries.children.begin() + half),
                              std::make_move_iterator(entries.children.end()));
        entries.keys.erase(entries.keys.begin() + half, entries.keys.end());
        entries.children.erase(entries.children.begin() + half, entries.children.end());
        const std::int64_t first = upper.keys.front();
        const auto next = m_chunks.emplace_hint(std::next(chunk), first, std::move(upper));
        return key < first ? chunk : next;
    }

    /// The child of a key that is there. A hole's child was emptied when its key left, and is the key's again.
    static Child& Revive(SChunk& entries, std::size_t index)
    {
        entries.holes &= ~(std::uint64_t{1} << index);
        return entries.children[index];
    }

    /// Leaves a hole for the key at the index; once holes are more than half the chunk, closes them as EraseAt would.
    void Vacate(typename Chunks::iterator chunk, std::size_t index)
    {
        SChunk& entries = chunk->second;
        entries.holes |= std::uint64_t{1} << index;
        // What the leaf still holds goes now, not when the hole is closed.
        entries.children[index] = Child{};
        if (2 * static_cast<std::size_t>(std::popcount(entries.holes)) <= entries.keys.size())
        {
            return;
        }
        CloseHoles(entries);
        if (entries.keys.empty())
        {
            m_chunks.erase(chunk);
        }
        else if (entries.keys.size() < kSmallChunk)
        {
            Join(chunk);
        }
    }

    /// Removes the keys and children of the holes, keeping the order of the others.
    static void CloseHoles(SChunk& entries)
    {
        std::size_t kept = 0;
        for (std::size_t index = 0; index < entries.keys.size(); ++index)
        {
            if (!entries.IsHole(index))
            {
                if (kept != index)
                {
                    entries.keys[kept] = entries.keys[index];
                    entries.children[kept] = std::move(entries.children[index]);
                }
                ++kept;
            }
        }
        entries.keys.resize(kept);
        entries.children.erase(entries.children.begin() + static_cast<std::ptrdiff_t>(kept), entries.children.end());
        entries.holes = 0;
    }

    void EraseAt(typename Chunks::iterator chunk, std::size_t index)
    {
        SChunk& entries = chunk->second;
        entries.keys.erase(entries.keys.begin() + static_cast<std::ptrdiff_t>(index));
        entries.children.erase(entries.children.begin() + static_cast<std::ptrdiff_t>(index));
        if (entries.keys.empty())
        {
            m_chunks.erase(chunk);
        }
        else if (entries.keys.size() < kSmallChunk)
        {
            Join(chunk);
        }
    }

    /// Joins a small chunk with the next one, or with the one before, when the two fit in one; else gives back the
    /// room that the chunk no longer needs. So a level holds at most a small chunk's room for each of its keys.
    void Join(typename Chunks::iterator chunk)
    {
        const auto fit = [](const SChunk& first, const SChunk& second) {
            return first.keys.size() + second.keys.size() <= kChunkSize;
        };
        if (const auto next = std::next(chunk); next != m_chunks.end() && fit(chunk->second, next->second))
        {
            Append(chunk->second, next->second);
            m_chunks.erase(next);
        }
        else if (chunk != m_chunks.begin() && fit(std::prev(chunk)->second, chunk->second))
        {
            Append(std::prev(chunk)->second, chunk->second);
            m_chunks.erase(chunk);
        }
        else if (chunk->second.keys.capacity() > kSmallChunk)
        {
            chunk->second.keys.shrink_to_fit();
            chunk->second.children.shrink_to_fit();
        }
    }

    static void Append(SChunk& to, SChunk& from)
    {
        to.holes |= from.holes << to.keys.size();
        to.keys.insert(to.keys.end(), from.keys.begin(), from.keys.end());
        to.children.insert(to.children.end(), std::make_move_iterator(from.children.begin()),
                           std::make_move_iterator(from.children.end()));
    }

    Chunks m_chunks;
};
