#pragma once

#include <Rocket/Core.h>

/// Draws, in the middle of its element, the animated sprite of the archetype that the element's attribute
/// "archetype_name" names; nothing when the archetype or its sprite is missing.
class CArchetypePreviewDecorator : public Rocket::Core::Decorator
{
public:
    Rocket::Core::DecoratorDataHandle GenerateElementData(Rocket::Core::Element* element) override;
    void ReleaseElementData(Rocket::Core::DecoratorDataHandle data) override;
    void RenderElement(Rocket::Core::Element* element, Rocket::Core::DecoratorDataHandle data) override;
};

/// Makes the decorators "archetype_preview" for the style sheets.
class CArchetypePreviewDecoratorInstancer : public Rocket::Core::DecoratorInstancer
{
public:
    static constexpr const char* kName = "archetype_preview";

    /// Hands a new instancer to the library's factory, which owns it from then on.
    static void Register();

    Rocket::Core::Decorator* InstanceDecorator(const Rocket::Core::String& name,
                                               const Rocket::Core::PropertyDictionary& properties) override;
    void ReleaseDecorator(Rocket::Core::Decorator* decorator) override;
    void Release() override;
};
