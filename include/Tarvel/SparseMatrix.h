#pragma once

#include <Tarvel/Containers.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>

/// An ordered map from signed keys to T, nested N deep. A level keeps its keys in short sorted chunks, themselves kept
/// in a balanced tree by their first keys, so that a key is found, added or removed in time logarithmic in the keys of
/// its level whatever order they come in, while neighbouring keys stay side by side in memory. Adding or removing a key
/// moves the children of its chunk: a reference to a child holds until a key of its level is added or removed.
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
        auto entry = std::ranges::lower_bound(chunk->second, key, {}, &SEntry::key);
        if (entry != chunk->second.end() && entry->key == key)
        {
            return entry->child;
        }
        if (chunk->second.size() == kChunkSize)
        {
            // A key past a full chunk starts one of its own, so that keys filed in order leave every chunk full.
            if (entry == chunk->second.end())
            {
                return AddChunk(std::next(chunk), key);
            }
            chunk = Split(chunk, key);
            entry = std::ranges::lower_bound(chunk->second, key, {}, &SEntry::key);
        }
        return chunk->second.insert(entry, SEntry{key, Child()})->child;
    }

    /// Null when absent.
    Child* Find(std::int64_t key)
    {
        const std::optional<SPlace> place = Locate(key);
        return place ? &place->entry->child : nullptr;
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
        bool erase = false;
        if constexpr (N == 1)
        {
            erase = function(place->entry->child);
        }
        else
        {
            erase = place->entry->child.EraseLeafIf(keys.template last<N - 1>(), function);
        }
        if (erase)
        {
            EraseAt(place->chunk, place->entry);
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
            for (SEntry& entry : entries)
            {
                function(entry.key, entry.child);
            }
        }
    }

private:
    struct SEntry
    {
        std::int64_t key;
        Child child;
    };

    // Else a chunk that grows would copy its children, and each level under them.
    static_assert(std::is_nothrow_move_constructible_v<SEntry>);

    using Chunk = geVector<SEntry>;

    /// Keys of a chunk, at most: a chunk is a few cache lines to search and to move.
    static constexpr std::size_t kChunkSize = 64;

    /// A chunk that falls below this many keys joins a neighbour that has room for them.
    static constexpr std::size_t kSmallChunk = kChunkSize / 4;

    /// Filed by a key that is not above any of theirs, and below all keys of the next chunk.
    using Chunks = geMap<std::int64_t, Chunk>;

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
        typename Chunk::iterator entry;
    };

    /// Where the key's child is; none when the key is absent.
    std::optional<SPlace> Locate(std::int64_t key)
    {
        if (m_chunks.empty())
        {
            return std::nullopt;
        }
        const auto chunk = FindChunk(key);
        const auto entry = std::ranges::lower_bound(chunk->second, key, {}, &SEntry::key);
        if (entry == chunk->second.end() || entry->key != key)
        {
            return std::nullopt;
        }
        return SPlace{chunk, entry};
    }

    Child& AddChunk(typename Chunks::iterator hint, std::int64_t key)
    {
        Chunk entries;
        entries.push_back(SEntry{key, Child()});
        return m_chunks.emplace_hint(hint, key, std::move(entries))->second.front().child;
    }

    /// Moves the upper half of a full chunk into a chunk of its own. Returns the one of the two that the key belongs
    /// in.
    typename Chunks::iterator Split(typename Chunks::iterator chunk, std::int64_t key)
    {
        Chunk& entries = chunk->second;
        const auto half = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
        Chunk upper(std::make_move_iterator(half), std::make_move_iterator(entries.end()));
        entries.erase(half, entries.end());
        const std::int64_t first = upper.front().key;
        const auto next = m_chunks.emplace_hint(std::next(chunk), first, std::move(upper));
        return key < first ? chunk : next;
    }

    void EraseAt(typename Chunks::iterator chunk, typename Chunk::iterator entry)
    {
        Chunk& entries = chunk->second;
        entries.erase(entry);
        if (entries.empty())
        {
            m_chunks.erase(chunk);
        }
        else if (entries.size() < kSmallChunk)
        {
            Join(chunk);
        }
    }

    /// Joins a small chunk with the next one, or with the one before, when the two fit in one; else gives back the
    /// room that the chunk no longer needs. So a level holds at most a small chunk's room for each of its keys.
    void Join(typename Chunks::iterator chunk)
    {
        if (const auto next = std::next(chunk);
            next != m_chunks.end() && chunk->second.size() + next->second.size() <= kChunkSize)
        {
            Append(chunk->second, next->second);
            m_chunks.erase(next);
        }
        else if (chunk != m_chunks.begin() && std::prev(chunk)->second.size() + chunk->second.size() <= kChunkSize)
        {
            Append(std::prev(chunk)->second, chunk->second);
            m_chunks.erase(chunk);
        }
        else if (chunk->second.capacity() > kSmallChunk)
        {
            chunk->second.shrink_to_fit();
        }
    }

    static void Append(Chunk& to, Chunk& from)
    {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }

    Chunks m_chunks;
};
