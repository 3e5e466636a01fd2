#pragma once

#include <Tarvel/Export.h>

#include <cstdint>

/// Hands out blocks of one area of memory, which it does not own.
class TARVEL_API Allocator
{
public:
    Allocator(std::uint64_t size, void* start) : m_start(start), m_size(size) {}
    Allocator(const Allocator&) = default;
    Allocator& operator=(const Allocator&) = default;

    /// Forgets the area.
    virtual ~Allocator()
    {
        m_start = nullptr;
        m_size = 0;
    }

    /// Null when there is no room. The alignment must be a power of two.
    virtual void* allocate(std::uint64_t size, std::uint8_t alignment) = 0;
    virtual void deallocate(void* pointer) = 0;

    void* getStart() const { return m_start; }
    std::uint64_t getSize() const { return m_size; }

    /// Bytes in live allocations, their headers and padding included.
    std::uint64_t getUsedMemory() const { return m_usedMemory; }
    std::uint64_t getNumAllocations() const { return m_numAllocations; }

protected:
    void* m_start;
    std::uint64_t m_size;
    std::uint64_t m_usedMemory = 0;
    std::uint64_t m_numAllocations = 0;
};
