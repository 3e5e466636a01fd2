#pragma once

#include <Tarvel/EntityEvent.h>

/// The two sides of a contact. An entity reads null for a body that is not a component's.
struct SContactInfo
{
    bool isTriggerA = false;
    CHandle<CEntity> entityA;
    bool isTriggerB = false;
    CHandle<CEntity> entityB;
};

/// Sent to both entities when two solid fixtures begin (kPhaseBegin) or cease (kPhaseEnd) to touch. It arrives during
/// the physics step, when bodies and joints can't be created or changed.
class TARVEL_API CContactPhysicsEvent : public CBaseEvent
{
    TARVEL_CLASS(CContactPhysicsEvent, CBaseEvent)

    std::uint32_t m_phase = kPhaseBegin;

    /// Valid only while the event is being handled.
    const SContactInfo* m_contact = nullptr;

    CHandle<CEntity> m_other;
};
