#include <Rocket/Core/Element.h>
#include <Rocket/Core/EventListener.h>

namespace Rocket::Core
{

struct Element::Subscription
{
    String type;
    EventListener* listener; ///< Null once removed, which a dispatch in progress has to notice.
    bool capture;
};

void Element::AddEventListener(const String& type, EventListener* listener, bool capture)
{
    m_subscriptions.push_back(std::make_shared<Subscription>(Subscription{type, listener, capture}));
}

void Element::RemoveEventListener(const String& type, EventListener* listener, bool capture)
{
    for (const auto& subscription : m_subscriptions)
    {
        if (subscription->type == type && subscription->listener == listener && subscription->capture == capture)
        {
            subscription->listener = nullptr;
        }
    }
    std::erase_if(m_subscriptions, [](const auto& subscription) { return !subscription->listener; });
}

bool Element::DispatchEvent(const String& type, const Dictionary& parameters)
{
    const Reference<Element> self(this);
    std::vector<Reference<Element>> ancestors;
    for (Element* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
    {
        ancestors.emplace_back(ancestor);
    }

    Event event(*this, type, parameters);
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend() && event.IsPropagating(); ++ancestor)
    {
        (*ancestor)->RunListeners(event);
    }
    if (event.IsPropagating())
    {
        event.m_phase = Event::PHASE_TARGET;
        RunListeners(event);
        ProcessEvent(event);
    }
    event.m_phase = Event::PHASE_BUBBLE;
    for (auto ancestor = ancestors.begin(); ancestor != ancestors.end() && event.IsPropagating(); ++ancestor)
    {
        (*ancestor)->RunListeners(event);
    }
    return event.IsPropagating();
}

void Element::RunListeners(Event& event)
{
    event.m_current = this;
    for (const auto& subscription : std::vector(m_subscriptions))
    {
        const bool inPhase = event.GetPhase() == Event::PHASE_TARGET ||
                             subscription->capture == (event.GetPhase() == Event::PHASE_CAPTURE);
        if (subscription->listener && inPhase && subscription->type == event.GetType())
        {
            subscription->listener->ProcessEvent(event);
        }
    }
}

} // namespace Rocket::Core
