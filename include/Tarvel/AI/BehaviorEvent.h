#pragma once

#include <Tarvel/EntityEvent.h>

class IBehaviorThread;

/// The base of what an Event node can send. The node creates it by name and passes its parameters to SetFromParamMap.
struct TARVEL_API SBehaviorEvent : CBaseEvent
{
    TARVEL_HEAP_CLASS(SBehaviorEvent, CBaseEvent)

    /// The node sends a new event on its next execution, as it does for any result but the other two.
    static constexpr std::int32_t kPending = 0;

    /// The node goes on to its follow-up.
    static constexpr std::int32_t kHandled = 1;

    /// The node fails.
    static constexpr std::int32_t kRefused = 2;

    /// The sender; valid only while the event is being handled.
    IBehaviorThread* m_thread = nullptr;

    std::int32_t m_result = kHandled;
};

/// Has the entity's behaviour component store the parameter "value" under the name "target".
struct TARVEL_API SSetVar : SBehaviorEvent
{
    TARVEL_HEAP_CLASS(SSetVar, SBehaviorEvent)

    void SetFromParamMap(const ParamMap& params) override;

    geString m_target;
    geString m_value;
};

/// Takes the same parameters. The behaviour component consumes it, and reads nothing back.
struct TARVEL_API SGetVar : SBehaviorEvent
{
    TARVEL_HEAP_CLASS(SGetVar, SBehaviorEvent)

    void SetFromParamMap(const ParamMap& params) override;

    geString m_target;
    geString m_value;
};

/// Empty when the key is absent.
TARVEL_API geString GetParamValue(const ParamMap& params, const char* key);
