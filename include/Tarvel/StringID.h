#pragma once

#include <Tarvel/Containers.h>

#include <compare>
#include <cstdint>

/// A text's 64-bit hash, used as an identity, with the text kept for reading back. Only the hash is compared.
class TARVEL_API CStringID
{
public:
    /// FNV-1a, folded with its upper half; 0 for a null pointer.
    static constexpr std::uint64_t Calculate(const char* text)
    {
        constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
        constexpr std::uint64_t kPrime = 0x100000001b3;
        if (!text)
        {
            return 0;
        }
        std::uint64_t hash = kOffsetBasis;
        for (const char character : std::string_view(text))
        {
            hash = (hash ^ static_cast<unsigned char>(character)) * kPrime;
        }
        return hash ^ (hash >> 32);
    }

    CStringID() = default;
    CStringID(const char* text) : CStringID(Calculate(text), text) {}
    CStringID(const geString& text) : m_value(Calculate(text.c_str())), m_text(text) {}

    /// The value is not checked against the text.
    CStringID(std::uint64_t value, const char* text) : m_value(value), m_text(text ? text : "") {}

    CStringID(const CStringID&) = default;

    /// Takes the value only: the target keeps its own text.
    CStringID& operator=(const CStringID& other)
    {
        m_value = other.m_value;
        return *this;
    }

    std::uint64_t Value() const { return m_value; }
    geString String() const { return m_text; }

    explicit operator bool() const { return m_value != 0; }
    bool operator==(const CStringID& other) const { return m_value == other.m_value; }
    std::strong_ordering operator<=>(const CStringID& other) const { return m_value <=> other.m_value; }

private:
    std::uint64_t m_value = 0;
    geString m_text;
};
