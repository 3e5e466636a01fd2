#pragma once

#include <Tarvel/Containers.h>

#include <cstddef>
#include <functional>
#include <optional>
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

/// Where the first item of each name is in a list that is only ever appended to, and whose items keep the names they
/// were read with. It catches up with the items appended since it was last asked.
class CFirstOfNameIndex
{
public:
    /// `nameOf` gives an item's name, or nothing for an item that the index leaves out.
    template <class Items, class NameOf>
    void CatchUp(const Items& items, NameOf nameOf)
    {
        for (; m_seen < items.size(); ++m_seen)
        {
            if (const std::optional<std::string_view> name = nameOf(items[m_seen]))
            {
                m_first.try_emplace(geString(*name), m_seen);
            }
        }
    }

    /// The place in the list of the first item of the name; nothing when there is none.
    std::optional<std::size_t> Find(std::string_view name) const
    {
        const auto found = m_first.find(name);
        return found != m_first.end() ? std::optional(found->second) : std::nullopt;
    }

private:
    FirstOfName<std::size_t> m_first;

    /// How many of the list's items, from the first, the index has seen.
    std::size_t m_seen = 0;
};
