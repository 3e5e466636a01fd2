#pragma once

#include <Rocket/Core/String.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace Rocket::Core
{

/// The value of an attribute or of an event's parameter: text that can also be read as a number.
class Variant
{
public:
    Variant() = default;
    Variant(String text) : m_text(std::move(text)) {}
    Variant(const char* text) : m_text(text) {}
    Variant(int number) : m_text(std::to_string(number).c_str()) {}

    /// Converts to String, bool or a number. Returns false, and leaves `value` alone, when the text is no such number.
    template <typename T>
    bool GetInto(T& value) const
    {
        if constexpr (std::is_same_v<T, String>)
        {
            value = m_text;
        }
        else
        {
            std::istringstream stream(m_text.CString());
            stream.imbue(std::locale::classic());
            T number{};
            if (!(stream >> number))
            {
                return false;
            }
            value = number;
        }
        return true;
    }

    /// The converted value, or T's zero when there is no conversion.
    template <typename T>
    T Get() const
    {
        T value{};
        GetInto(value);
        return value;
    }

    bool operator==(const Variant&) const = default;

private:
    String m_text;
};

} // namespace Rocket::Core
