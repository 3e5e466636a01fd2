/*
 * Passes trigger events on to the scripts as calls to their named functions. Init registers one
 * listener, which leads to OnEvent, and that picks a handler by the event's type. Until Init has
 * run there are no handlers, and OnEvent returns false.
 */
#include <Tarvel/Script/ScriptManager.h>

#include <Tarvel/Entity.h>
#include <Tarvel/Script/Script.h>

void CScriptManager::Init()
{
    // The handlers double as the mark of an earlier Init, so the listener isn't registered twice.
    if (!m_eventHandlers.empty())
    {
        return;
    }
    CEventListener::RegisterListener([](CBaseEvent* event) { GetInstance()->OnEvent(event); });
    m_eventHandlers[CTriggerEvent::GetStaticTypeId()] = [this](CBaseEvent* event) {
        return OnTrigger(static_cast<CTriggerEvent*>(event));
    };
}

bool CScriptManager::OnEvent(CBaseEvent* event)
{
    const auto found = m_eventHandlers.find(event->GetTypeId());
    return found != m_eventHandlers.end() && found->second(event);
}

bool CScriptManager::OnTrigger(CTriggerEvent* event)
{
    // Both entities must still be valid, as their IDs are read through these handles.
    if (!event->m_trigger.IsValid() || !event->m_other.IsValid())
    {
        return false;
    }
    const std::uint64_t triggerId = event->m_trigger->GetId();
    // The trigger's ID serves twice, to choose the function and as its first argument. Any phase
    // but the beginning counts as an exit.
    CallEventInAllScripts(event->m_phase == kPhaseBegin ? "OnTriggerEnter" : "OnTriggerExit", triggerId, triggerId,
                          event->m_other->GetId());
    return true;
}

void CScriptManager::CallEventInAllScripts(const std::string& eventName, std::uint64_t entityId,
                                           std::uint64_t argument0, std::uint64_t argument1)
{
    for (const auto& [name, script] : m_scripts)
    {
        if (script)
        {
            script->CallEvent(eventName, entityId, argument0, argument1);
        }
    }
}
