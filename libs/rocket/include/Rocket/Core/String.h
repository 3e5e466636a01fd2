#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <vector>

namespace Rocket::Core
{

/// UTF-8 text.
class String
{
public:
    String() = default;
    /// Null gives the empty string.
    String(const char* text) : m_text(text ? text : "") {}
    String(const char* begin, const char* end) : m_text(begin, end) {}

    const char* CString() const { return m_text.c_str(); }
    /// In bytes.
    std::size_t Length() const { return m_text.size(); }
    bool Empty() const { return m_text.empty(); }
    void Clear() { m_text.clear(); }

    String& operator+=(const String& tail)
    {
        m_text += tail.m_text;
        return *this;
    }

    friend String operator+(String head, const String& tail) { return head += tail; }
    friend bool operator==(const String&, const String&) = default;
    // The check takes the comparison with zero that the defaulted operator implies for a null pointer.
    friend std::strong_ordering operator<=>(const String&, const String&) = default; // NOLINT(modernize-use-nullptr)

private:
    std::string m_text;
};

using StringList = std::vector<String>;

} // namespace Rocket::Core
