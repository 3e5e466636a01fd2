/*
 * Has a trigger's OnContactPhysicsEvent called for physics contacts.
 */
#include <Tarvel/Components/TriggerComponent.h>

TARVEL_REGISTER(CTriggerComponent) {}

void CTriggerComponent::RegisterEvents()
{
    RegisterHandler<&CTriggerComponent::OnContactPhysicsEvent>(this);
}
