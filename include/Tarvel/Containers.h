#pragma once

#include <Tarvel/EngineHeap.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The standard containers on the engine heap. They can hold nothing before Tarvel_Init.

using geString = std::basic_string<char, std::char_traits<char>, allocator_with_strategy<char>>;

template <>
struct std::hash<geString> : std::hash<std::string_view>
{
};

template <class T>
using geVector = std::vector<T, allocator_with_strategy<T>>;

template <class Key, class T>
using geMap = std::map<Key, T, std::less<>, allocator_with_strategy<std::pair<const Key, T>>>;

template <class Key, class T>
using geHashMap =
    std::unordered_map<Key, T, std::hash<Key>, std::equal_to<>, allocator_with_strategy<std::pair<const Key, T>>>;

/// These strip ASCII white space in place, whatever the locale, and return their argument.
TARVEL_API geString& TrimLeft(geString& text);
TARVEL_API geString& TrimRight(geString& text);
TARVEL_API geString& Trim(geString& text);
