#include <Tarvel/EventListener.h>

#include <algorithm>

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
    GetData().m_handlers[eventTypeId].push_back(std::move(handler));
}

void CEventListener::UnregisterAll()
{
    // Each list keeps its room: an entity from the pool registers the same handlers again at its next spawn, and a
    // unspawn that freed them would cost a search of the engine heap's free blocks for each.
    for (auto& [eventTypeId, handlers] : GetData().m_handlers)
    {
        handlers.clear();
    }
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
    const auto found = GetData().m_handlers.find(eventTypeId);
    return found != GetData().m_handlers.end() && std::ranges::any_of(found->second, std::cref(invoker));
}

SEventListenerData& CEventListener::GetData() const
{
    return static_cast<SEventListenerData&>(*m_pimpl);
}
