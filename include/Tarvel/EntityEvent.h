#pragma once

#include <Tarvel/Handle.h>
#include <Tarvel/Reflection.h>

class CEntity;

/// Named string parameters, as a behaviour node carries them.
using ParamMap = geHashMap<geString, geString>;

/// The phases of contact and trigger events.
constexpr std::uint32_t kPhaseBegin = 0;
constexpr std::uint32_t kPhaseEnd = 1;

/// The base of everything sent to an entity. Senders build events on the stack. An event class with fields that is
/// also created by name needs heap operators of its own (TARVEL_HEAP_CLASS), or each creation is reported.
class TARVEL_API CBaseEvent : public IDynamicObject
{
    TARVEL_HEAP_CLASS(CBaseEvent, IDynamicObject)

    /// Fills in an event that was created by name.
    virtual void SetFromParamMap(const ParamMap& /*params*/) {}
};

/// Sent to an entity when it is taken out of the pool. It has no handlers then, so only global listeners see this; a
/// component resets itself in its spawn hooks.
class TARVEL_API CReclaimEvent : public CBaseEvent
{
    TARVEL_CLASS(CReclaimEvent, CBaseEvent)

    CEntity* m_template = nullptr;
};

/// Has the entity's sprite enter the named animation state.
class TARVEL_API CChangeAnimState : public CBaseEvent
{
    TARVEL_CLASS(CChangeAnimState, CBaseEvent)

    geString m_stateName;
};

class TARVEL_API CSerializerEvent : public CBaseEvent
{
    TARVEL_CLASS(CSerializerEvent, CBaseEvent)
};

class TARVEL_API CInteractionEvent : public CBaseEvent
{
    TARVEL_CLASS(CInteractionEvent, CBaseEvent)
};

class TARVEL_API CUseEvent : public CBaseEvent
{
    TARVEL_CLASS(CUseEvent, CBaseEvent)
};

/// Sent by a projectile to the character it hits. What damage does is up to the game.
class TARVEL_API CDamageEvent : public CBaseEvent
{
    TARVEL_CLASS(CDamageEvent, CBaseEvent)

    float m_amount = 0.0f;
};

/// Tells a character whether it is in a safe area, where it punches instead of shooting.
class TARVEL_API CSafeAreaEvent : public CBaseEvent
{
    TARVEL_CLASS(CSafeAreaEvent, CBaseEvent)

    bool m_inSafeArea = false;
};

class TARVEL_API CConfigSafeAreaEvent : public CBaseEvent
{
    TARVEL_CLASS(CConfigSafeAreaEvent, CBaseEvent)

    bool m_flag = false;
};

/// Asks an entity whether it collides with another. A handler refuses by clearing m_shouldCollide.
class TARVEL_API CShouldCollideEvent : public CBaseEvent
{
    TARVEL_CLASS(CShouldCollideEvent, CBaseEvent)

    bool m_shouldCollide = false;
    CHandle<CEntity> m_other;
};

/// Sent to the entity of a sensor when another entity enters it (kPhaseBegin) or leaves it (kPhaseEnd).
class TARVEL_API CTriggerEvent : public CBaseEvent
{
    TARVEL_CLASS(CTriggerEvent, CBaseEvent)

    std::uint32_t m_phase = kPhaseBegin;
    CHandle<CEntity> m_trigger;
    CHandle<CEntity> m_other;
};

/// Sent by a character to its own entity in every step in which it punches.
class TARVEL_API CPunchEventEvent : public CBaseEvent
{
    TARVEL_CLASS(CPunchEventEvent, CBaseEvent)
};
