#include "Core/Text.h"

#include <algorithm>
#include <bit>

namespace Rocket::Core
{
namespace
{

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string MapLetters(std::string_view text, char fromA, char toA)
{
    std::string result(text);
    for (char& character : result)
    {
        if (character >= fromA && character <= fromA + ('z' - 'a'))
        {
            character = static_cast<char>(character - fromA + toA);
        }
    }
    return result;
}

/// Takes one code point off the front of a text that is not empty.
char32_t TakeCodePoint(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0)
    {
        return lead;
    }
    if (length == 1 || length > 4)
    {
        return kReplacementCharacter;
    }
    char32_t codePoint = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i)
    {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
        {
            return kReplacementCharacter;
        }
        codePoint = codePoint << 6 | static_cast<char32_t>(text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return codePoint;
}

} // namespace

std::string_view Trim(std::string_view text, std::string_view characters)
{
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string ToLower(std::string_view text)
{
    return MapLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text)
{
    return MapLetters(text, 'a', 'A');
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char character = text[i];
        if (quote != 0)
        {
            quote = character == quote ? '\0' : quote;
        }
        else if (character == separator && depth <= 0)
        {
            pieces.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
        else
        {
            quote = character == '"' || character == '\'' ? character : '\0';
            depth += (character == '(' || character == '[') - (character == ')' || character == ']');
        }
    }
    pieces.push_back(Trim(text.substr(start)));
    std::erase(pieces, std::string_view());
    return pieces;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string codePoints;
    while (!text.empty())
    {
        codePoints += TakeCodePoint(text);
    }
    return codePoints;
}

} // namespace Rocket::Core
