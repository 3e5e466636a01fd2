#pragma once

#include <Tarvel/EntityEvent.h>
#include <Tarvel/Pimpl.h>

struct SEventListenerData;

/// Returns true when it has consumed the event.
using EventHandler = std::function<bool(CBaseEvent*)>;

/// Dispatches an entity's events at once, on the sender's call. A handler may send further events, but must not add
/// or remove handlers or listeners.
class TARVEL_API CEventListener : public SPimplSupport
{
public:
    CEventListener();

    /// Adds a listener that sees every event of every entity, before the entity's handlers, until the process ends.
    static void RegisterListener(std::function<void(CBaseEvent*)> listener);

    void AddEvent(std::uint64_t eventTypeId, EventHandler handler);

    /// Removes this object's handlers; the global listeners stay.
    void UnregisterAll();

    /// Runs the handlers of the event's very class in the order they were added, until one consumes it.
    bool ProcessEvent(CBaseEvent* event);

private:
    bool ProcessEventImpl(std::uint64_t eventTypeId, const std::function<bool(const EventHandler&)>& invoker);
    SEventListenerData& GetData() const;

    /// Set by UnregisterAll: every list stands for none until the next AddEvent empties them. Kept here rather than
    /// with the lists, so that an unspawn reads nothing beyond the entity's own object.
    bool m_emptied = false;
};

/// The type id of the events that a handler takes.
template <class Component, class Event>
constexpr std::uint64_t GetHandlerEventTypeId(bool (Component::* /*handler*/)(Event*))
{
    return Event::GetStaticTypeId();
}

/// The event as the class that the handler takes, unchecked.
template <class Component, class Event>
Event* CastEventForHandler(bool (Component::* /*handler*/)(Event*), CBaseEvent* event)
{
    return static_cast<Event*>(event);
}
