#pragma once

#include <Tarvel/Components/Component.h>

/// Marks an entity as a trigger. It leaves the trigger events to other handlers and to scripts.
class TARVEL_API CTriggerComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CTriggerComponent, CComponent)

    bool OnContactPhysicsEvent(CTriggerEvent* /*event*/) { return false; }

protected:
    void RegisterEvents() override;
};
