/*
 * Converts single values to and from text with std::from_chars and std::to_chars, which ignore the
 * locale. Numbers are read through TakeNumber, which removes what it reads from the front of the
 * text, so ParseComponents can call it again for the next component. Reals are written through
 * FormatReal with a digit count set per type.
 */
#include "Core/ValueText.h"

#include "Core/WhiteSpace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace
{
constexpr int kFloatDigits = 8;
// Enough significant digits to bring a finite double back exactly.
constexpr int kDoubleDigits = 17;
// Significant digits, not decimals: 1234.5678 is written as 1234.57.
constexpr int kComponentDigits = 6;

void SkipWhiteSpace(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
}

/// Reads a decimal number off the front of the text; on failure the value stays as it was.
template <class T>
bool TakeNumber(std::string_view& text, T& value)
{
    SkipWhiteSpace(text);
    // from_chars takes no plus sign, so one is dropped; "+-5" keeps its plus and fails instead of
    // being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
    {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // When no number is found, end is the start of the text and nothing is removed; a number out
    // of range is removed though the value stays.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return error == std::errc();
}

template <class Vector>
void ParseComponents(std::string_view text, Vector& value)
{
    for (int i = 0; i < Vector::length(); ++i)
    {
        // A local takes the number, so that inf or nan never reaches the vector.
        float component = 0.0f;
        if (!TakeNumber(text, component) || !std::isfinite(component))
        {
            return;
        }
        value[i] = component;
        SkipWhiteSpace(text);
        text.remove_prefix(text.empty() ? 0 : 1);
    }
}

/// Negative zero is written as 0: it equals 0, and its sign would only show as a change in a saved file.
template <class T>
std::string FormatReal(T value, int digits)
{
    if (value == T(0))
    {
        value = T(0);
    }
    // The longest result, a negative double with 17 digits and a three-digit exponent, takes 24
    // characters, so to_chars can't run out of room.
    std::array<char, 32> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, digits).ptr;
    return {text.data(), end};
}
} // namespace

void ParseValue(std::string_view text, bool& value)
{
    if (text == "true" || text == "false")
    {
        value = text == "true";
    }
    else if (int number = 0; TakeNumber(text, number))
    {
        value = number != 0;
    }
}

void ParseValue(std::string_view text, int& value)
{
    TakeNumber(text, value);
}

void ParseValue(std::string_view text, std::uint64_t& value)
{
    // An unsigned from_chars takes no minus sign, so "-1" leaves the value alone.
    TakeNumber(text, value);
}

void ParseValue(std::string_view text, float& value)
{
    TakeNumber(text, value);
}

void ParseValue(std::string_view text, double& value)
{
    TakeNumber(text, value);
}

void ParseValue(std::string_view text, geString& value)
{
    value = text;
}

void ParseValue(std::string_view text, glm::vec2& value)
{
    ParseComponents(text, value);
}

void ParseValue(std::string_view text, glm::vec3& value)
{
    ParseComponents(text, value);
}

std::string FormatValue(bool value)
{
    return value ? "1" : "0";
}

std::string FormatValue(int value)
{
    return std::to_string(value);
}

std::string FormatValue(std::uint64_t value)
{
    return std::to_string(value);
}

std::string FormatValue(float value)
{
    return FormatReal(value, kFloatDigits);
}

std::string FormatValue(double value)
{
    return FormatReal(value, kDoubleDigits);
}

std::string FormatValue(const geString& value)
{
    return std::string(value);
}

std::string FormatValue(const glm::vec2& value)
{
    return FormatReal(value.x, kComponentDigits) + ',' + FormatReal(value.y, kComponentDigits);
}

std::string FormatValue(const glm::vec3& value)
{
    return FormatValue(glm::vec2(value)) + ',' + FormatReal(value.z, kComponentDigits);
}
