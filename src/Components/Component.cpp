/*
 * Takes a component's default from the component of the same type on the owner's archetype
 * template, or null without one.
 */
#include <Tarvel/Components/Component.h>

TARVEL_REGISTER(CComponent) {}

IDynamicObject* CComponent::GetDesiredDefaultValue() const
{
    CEntity* archetypeTemplate = GetOwner() ? GetOwner()->GetArchetypeTemplateEntity() : nullptr;
    return archetypeTemplate ? archetypeTemplate->GetComponent(GetTypeId()) : nullptr;
}
