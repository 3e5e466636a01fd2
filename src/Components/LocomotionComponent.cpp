/*
 * Has UpdatePrePhys run as an updater, under the condition NeedUpdate gives.
 */
#include <Tarvel/Components/LocomotionComponent.h>

TARVEL_REGISTER(CLocomotionComponent) {}

void CLocomotionComponent::RegisterUpdaters()
{
    RegisterUpdater<&CLocomotionComponent::NeedUpdate, &CLocomotionComponent::UpdatePrePhys>(this);
}
