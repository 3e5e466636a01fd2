/*
 * Draws an archetype's sprite inside a user interface element. The library gets a handle from
 * GenerateElementData, passes it to each RenderElement and gives it back through
 * ReleaseElementData; the instancer makes and deletes the decorators.
 */
#include "Editor/ArchetypePreviewDecorator.h"

#include "UI/Handles.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>

using namespace Rocket::Core;

DecoratorDataHandle CArchetypePreviewDecorator::GenerateElementData(Element* element)
{
    // The handle owns a heap copy of the name, which ReleaseElementData must delete as the same
    // type.
    return ReleaseToHandle(std::make_unique<String>(element->GetAttribute<String>("archetype_name", "")));
}

void CArchetypePreviewDecorator::ReleaseElementData(DecoratorDataHandle data)
{
    delete FromHandle<String>(data);
}

void CArchetypePreviewDecorator::RenderElement(Element* element, DecoratorDataHandle data)
{
    // Looked up at each draw, so no pointer to an archetype is kept that could go stale.
    CArchetype* archetype = CArchetype::Find(FromHandle<String>(data)->CString());
    if (auto* sprite = archetype ? archetype->GetEntity().GetComponent<CGfxAndSoundComponent>() : nullptr)
    {
        const glm::vec2 middle(element->GetAbsoluteLeft() + element->GetClientWidth() / 2.0f,
                               element->GetAbsoluteTop() + element->GetClientHeight() / 2.0f);
        sprite->DrawWithPos(middle, false);
    }
}

void CArchetypePreviewDecoratorInstancer::Register()
{
    auto* instancer = new CArchetypePreviewDecoratorInstancer;
    Factory::RegisterDecoratorInstancer(kName, instancer);
    // Gives up the reference that the new object starts with; the factory holds its own, so the
    // instancer lives on.
    instancer->RemoveReference();
}

Decorator* CArchetypePreviewDecoratorInstancer::InstanceDecorator(const String& /*name*/,
                                                                  const PropertyDictionary& /*properties*/)
{
    return new CArchetypePreviewDecorator;
}

void CArchetypePreviewDecoratorInstancer::ReleaseDecorator(Decorator* decorator)
{
    delete decorator;
}

void CArchetypePreviewDecoratorInstancer::Release()
{
    // Called when the last reference goes, so an instancer must come from new.
    delete this;
}
