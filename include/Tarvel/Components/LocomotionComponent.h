#pragma once

#include <Tarvel/Components/Component.h>

/// A component that data may name. It has no state, and its updater moves nothing.
class TARVEL_API CLocomotionComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CLocomotionComponent, CComponent)

    bool NeedUpdate() const { return true; }
    void UpdatePrePhys(float /*dt*/) {}

protected:
    void RegisterUpdaters() override;
};
