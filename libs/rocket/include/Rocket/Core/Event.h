#pragma once

#include <Rocket/Core/Dictionary.h>
#include <Rocket/Core/String.h>

#include <utility>

namespace Rocket::Core
{

class Element;

/// Something that happened to an element, on its way down from the document to that element and up again.
class Event
{
public:
    enum EventPhase
    {
        PHASE_CAPTURE,
        PHASE_TARGET,
        PHASE_BUBBLE
    };

    const String& GetType() const { return m_type; }
    EventPhase GetPhase() const { return m_phase; }
    /// Stays alive until the dispatch ends, even if a listener removes it from its document.
    Element* GetTargetElement() const { return m_target; }
    /// The element whose listeners are running.
    Element* GetCurrentElement() const { return m_current; }

    /// Context lists the parameters of each input event.
    template <typename T>
    T GetParameter(const String& key, const T& fallback)
    {
        return m_parameters.Get<T>(key, fallback);
    }

    /// No further element sees the event. The current element's other listeners and its own action still run.
    void StopPropagation() { m_propagating = false; }
    bool IsPropagating() const { return m_propagating; }

private:
    friend class Element;

    Event(Element& target, String type, Dictionary parameters)
        : m_type(std::move(type)), m_parameters(std::move(parameters)), m_target(&target)
    {
    }

    String m_type;
    Dictionary m_parameters;
    Element* m_target;
    Element* m_current = nullptr;
    EventPhase m_phase = PHASE_CAPTURE;
    bool m_propagating = true;
};

} // namespace Rocket::Core
