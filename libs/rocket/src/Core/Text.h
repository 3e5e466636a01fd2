#pragma once

#include <Rocket/Core/String.h>

#include <string>
#include <string_view>
#include <vector>

namespace Rocket::Core
{

inline constexpr std::string_view kWhiteSpace = " \t\r\n\f";

/// String takes a C string or a range of characters, as libRocket's does; not the standard library's strings.
inline String MakeString(std::string_view text)
{
    return {text.data(), text.data() + text.size()};
}

std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);

/// These change ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// The trimmed, non-empty pieces between separators. Those inside quotes or brackets don't separate.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Malformed sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace Rocket::Core
