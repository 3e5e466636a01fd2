#pragma once

#include <Tarvel/Containers.h>

#include <functional>
#include <string_view>
#include <unordered_map>

/// Lets a name be looked up without being copied into a key.
struct SNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// What the first of each name in a list is, for lists of data that are searched by name once for each of many others.
template <class T>
using FirstOfName =
    std::unordered_map<geString, T, SNameHash, std::equal_to<>, allocator_with_strategy<std::pair<const geString, T>>>;
