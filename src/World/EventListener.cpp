/*
 * Keeps handlers in lists keyed by event type id, plus process-wide listeners that see every event
 * first. ProcessEvent runs those listeners, then the handlers filed under the event's type.
 * UnregisterAll only sets a flag: while it is set no handler runs, and the next AddEvent empties
 * the lists before it files its own.
 */
#include <Tarvel/EventListener.h>

#include <algorithm>
#include <utility>

struct SEventListenerData : SPimplData
{
    TARVEL_CLASS(SEventListenerData, SPimplData)

    geHashMap<std::uint64_t, geVector<EventHandler>> m_handlers;
};

TARVEL_DESCRIBE(SEventListenerData) {}

namespace
{
std::vector<std::function<void(CBaseEvent*)>>& GetGlobalListeners()
{
    // Allocated once and not deleted, so the list outlives other static objects that may still use
    // it at exit.
    static auto& listeners = *new std::vector<std::function<void(CBaseEvent*)>>;
    return listeners;
}
} // namespace

CEventListener::CEventListener() : SPimplSupport(std::make_unique<SEventListenerData>()) {}

void CEventListener::RegisterListener(std::function<void(CBaseEvent*)> listener)
{
    GetGlobalListeners().push_back(std::move(listener));
}

void CEventListener::AddEvent(std::uint64_t eventTypeId, EventHandler handler)
{
    SEventListenerData& data = GetData();
    if (std::exchange(m_emptied, false))
    {
        // Each list keeps its room, for the same handlers again.
        for (auto& [emptiedTypeId, handlers] : data.m_handlers)
        {
            handlers.clear();
        }
    }
    data.m_handlers[eventTypeId].push_back(std::move(handler));
}

void CEventListener::UnregisterAll()
{
    // The lists stay as they are: an entity from the pool adds the same handlers at its next spawn, which reads them
    // anyway.
    m_emptied = true;
}

bool CEventListener::ProcessEvent(CBaseEvent* event)
{
    for (const auto& listener : GetGlobalListeners())
    {
        listener(event);
    }
    return ProcessEventImpl(event->GetTypeId(), [event](const EventHandler& handler) { return handler(event); });
}

bool CEventListener::ProcessEventImpl(std::uint64_t eventTypeId,
                                      const std::function<bool(const EventHandler&)>& invoker)
{
    // The lists still hold the old handlers here, so the flag has to be tested before the lookup.
    if (m_emptied)
    {
        return false;
    }
    const SEventListenerData& data = GetData();
    const auto found = data.m_handlers.find(eventTypeId);
    // Stops at the first handler that returns true, so later ones don't see the event; a type
    // without handlers gives false.
    return found != data.m_handlers.end() && std::ranges::any_of(found->second, std::cref(invoker));
}

SEventListenerData& CEventListener::GetData() const
{
    return static_cast<SEventListenerData&>(*m_pimpl);
}
