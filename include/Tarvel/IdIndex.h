#pragma once

#include <Tarvel/Containers.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

/// An index from 64-bit ids to non-null pointers in one flat array on the engine heap: a slot holds an id and its
/// pointer, a null pointer marks a free slot, so that every id, 0 too, can be entered. Ids that share a home slot go to
/// the next free ones (linear probing); an erase shifts the rest of its run back, so that no tombstones pile up. The
/// array doubles when it is more than 3/4 full and halves when it is 1/4 full or less, to half full either way: adding
/// and removing at a boundary doesn't resize each time, and what leaves the index leaves the heap but a few slots.
/// Entering or erasing an id may move the others: a reference to a slot holds until the next change.
template <class T>
class CIdIndex
{
public:
    /// Null for an id that is not entered.
    T* Find(std::uint64_t id) const { return m_slots.empty() ? nullptr : m_slots[Probe(id)].value; }

    /// Enters the value, which is not null, under the id unless the id is already entered. Either way it gives the
    /// pointer entered under the id, which the caller may replace by another that is not null, and whether it is the
    /// one given.
    std::pair<T*&, bool> TryEmplace(std::uint64_t id, T* value)
    {
        if ((m_size + 1) * 4 > m_slots.size() * 3 && !Find(id))
        {
            Resize(std::max(kMinCapacity, m_slots.size() * 2));
        }
        SSlot& slot = m_slots[Probe(id)];
        if (slot.value)
        {
            return {slot.value, false};
        }
        slot = {id, value};
        ++m_size;
        return {slot.value, true};
    }

    /// False when the id is not entered.
    bool Erase(std::uint64_t id)
    {
        if (m_slots.empty())
        {
            return false;
        }
        std::size_t hole = Probe(id);
        if (!m_slots[hole].value)
        {
            return false;
        }
        // An entry further on in the run moves into the hole unless its home lies after the hole, where a search for
        // it starts past the hole.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; m_slots[next].value; next = (next + 1) & mask)
        {
            if (((next - Home(m_slots[next].id)) & mask) >= ((next - hole) & mask))
            {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = {};
        --m_size;
        if (m_slots.size() > kMinCapacity && m_size * 4 <= m_slots.size())
        {
            Resize(m_slots.size() / 2);
        }
        return true;
    }

    /// Visits each id and its pointer, in no particular order. The visit must not change the index.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const SSlot& slot : m_slots)
        {
            if (slot.value)
            {
                visit(slot.id, slot.value);
            }
        }
    }

    std::size_t Size() const { return m_size; }

    /// The slots, which the heap holds for the index.
    std::size_t Capacity() const { return m_slots.size(); }

private:
    struct SSlot
    {
        std::uint64_t id = 0;
        T* value = nullptr;
    };

    static constexpr std::size_t kMinCapacity = 16;

    /// The home slot is taken from the high bits of the id times 2^64 over the golden ratio, so that ids entered by
    /// hand, such as 1, 2, 3 or multiples of a power of two, spread as well as random ones.
    std::size_t Home(std::uint64_t id) const
    {
        constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        return static_cast<std::size_t>((id * kGoldenRatio) >> m_shift);
    }

    /// The slot of the id, or the free slot where it would go. There is always one: the array is never full.
    std::size_t Probe(std::uint64_t id) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = Home(id);
        while (m_slots[slot].value && m_slots[slot].id != id)
        {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Resize(std::size_t capacity)
    {
        geVector<SSlot> old(capacity);
        old.swap(m_slots);
        m_shift = 64 - std::countr_zero(capacity);
        for (const SSlot& slot : old)
        {
            if (slot.value)
            {
                m_slots[Probe(slot.id)] = slot;
            }
        }
    }

    geVector<SSlot> m_slots;
    std::size_t m_size = 0;
    /// 64 less the bits of a slot number.
    int m_shift = 64;
};
