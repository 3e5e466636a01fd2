#pragma once

#include <Tarvel/Containers.h>

#include <angelscript.h>

#include <concepts>
#include <cstdint>

/// A script that the host has compiled. The host keeps the context and the functions alive.
class TARVEL_API CScript
{
public:
    /// Calls the function entered for the event and the entity. False when there is none, and when it can't be called
    /// with these arguments or raises an exception, both of which are reported.
    template <std::convertible_to<std::uint64_t>... Arguments>
    bool CallEvent(const std::string& eventName, std::uint64_t entityId, Arguments... arguments)
    {
        return Call(eventName, entityId, {static_cast<std::uint64_t>(arguments)...});
    }

    AS_NAMESPACE_QUALIFIER asIScriptContext* m_context = nullptr;

    /// By event name and entity id. A null entry is none.
    geMap<geString, geMap<std::uint64_t, AS_NAMESPACE_QUALIFIER asIScriptFunction*>> m_eventFunctions;

private:
    bool Call(const std::string& eventName, std::uint64_t entityId, std::initializer_list<std::uint64_t> arguments);
    AS_NAMESPACE_QUALIFIER asIScriptFunction* FindFunction(std::string_view eventName, std::uint64_t entityId) const;
};
