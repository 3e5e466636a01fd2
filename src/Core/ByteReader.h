#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Reads file headers. Each read gives 0 past the end of the bytes, so a cut header reads as one of zeros; callers
/// check the size where zeros would pass.
class CByteReader
{
public:
    explicit CByteReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t GetSize() const { return m_bytes.size(); }

    bool HasAt(std::size_t offset, std::string_view text) const
    {
        return m_bytes.substr(Clamp(offset)).starts_with(text);
    }

    std::uint64_t LittleEndian(std::size_t offset, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = width; i-- > 0;)
        {
            value = value << 8 | Byte(offset + i);
        }
        return value;
    }

    std::uint64_t BigEndian(std::size_t offset, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
        {
            value = value << 8 | Byte(offset + i);
        }
        return value;
    }

    std::uint8_t Byte(std::size_t offset) const
    {
        return offset < m_bytes.size() ? static_cast<std::uint8_t>(m_bytes[offset]) : 0;
    }

    /// Whether count bytes from the offset lie inside, without overflowing.
    bool Holds(std::size_t offset, std::uint64_t count) const
    {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }

private:
    std::size_t Clamp(std::size_t offset) const { return offset < m_bytes.size() ? offset : m_bytes.size(); }

    std::string_view m_bytes;
};
