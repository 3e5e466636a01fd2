#pragma once

#include <Tarvel/EventListener.h>
#include <Tarvel/Singleton.h>

class CScript;

/// Turns the events of all entities into calls of script functions. The engine loads no script: a host adds its own.
class TARVEL_API CScriptManager : public CSingleton<CScriptManager>
{
public:
    /// Starts listening, for the rest of the process. The game calls this before its first frame; further calls do
    /// nothing.
    void Init();

    /// The script stays the host's, and must live until another, or null, is set under its name.
    void SetScript(const std::string& name, CScript* script) { m_scripts[name] = script; }

    /// False for an event of a class that scripts don't get.
    bool OnEvent(CBaseEvent* event);

    /// Calls "OnTriggerEnter" or "OnTriggerExit" for the sensor's entity, with its id and the other entity's, from
    /// within the physics step. False, with nothing called, when either entity is gone.
    bool OnTrigger(CTriggerEvent* event);

    /// In the order of the scripts' names. One script's failure doesn't stop the others.
    void CallEventInAllScripts(const std::string& eventName, std::uint64_t entityId, std::uint64_t argument0,
                               std::uint64_t argument1);

private:
    /// Ordered, so that a script's call may add scripts during the walk.
    std::map<std::string, CScript*> m_scripts;

    std::unordered_map<std::uint64_t, EventHandler> m_eventHandlers;
};
