#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// The bytes of a file that a test makes by hand.
using Bytes = std::string;

/// Writes the low `width` bytes of the value over those at the offset, the least significant first unless bigEndian.
inline void Put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width, bool bigEndian = false)
{
    for (std::size_t i = 0; i < width; ++i)
    {
        bytes[offset + (bigEndian ? width - 1 - i : i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

/// The low `width` bytes of the value, the least significant first.
inline Bytes Le(std::uint64_t value, std::size_t width)
{
    Bytes bytes(width, '\0');
    Put(bytes, 0, value, width);
    return bytes;
}

/// The same, the most significant first.
inline Bytes Be(std::uint64_t value, std::size_t width)
{
    Bytes bytes(width, '\0');
    Put(bytes, 0, value, width, true);
    return bytes;
}
