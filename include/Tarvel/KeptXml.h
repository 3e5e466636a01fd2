#pragma once

#include <forward_list>
#include <string>

/// What an object keeps of the element it was read from, so that a host that lacks a class or an archetype can save
/// the object without loss. Only the archives look inside.
struct SKeptXml
{
    struct SEntry
    {
        std::string attributeName;
        std::string text;
    };

    /// The XML of a container's items whose class is not registered. They are written back after the others.
    std::forward_list<SEntry> unknownItems;

    /// The values that the element left to a missing default. They are left out again unless they have changed.
    std::forward_list<SEntry> assumedValues;
};
