#pragma once

#include <Rocket/Core/String.h>
#include <Rocket/Core/Variant.h>

#include <map>
#include <utility>

namespace Rocket::Core
{

/// Values by name.
class Dictionary
{
public:
    void Set(const String& key, Variant value) { m_values[key] = std::move(value); }
    /// Returns whether there was such a key.
    bool Remove(const String& key) { return m_values.erase(key) != 0; }

    /// Null when there is no such key.
    Variant* Get(const String& key)
    {
        const auto found = m_values.find(key);
        return found == m_values.end() ? nullptr : &found->second;
    }

    /// `fallback` when there is no such key or its value is no T.
    template <typename T>
    T Get(const String& key, T fallback) const
    {
        if (const auto found = m_values.find(key); found != m_values.end())
        {
            found->second.GetInto(fallback);
        }
        return fallback;
    }

    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    std::map<String, Variant> m_values;
};

} // namespace Rocket::Core
