#pragma once

#include <Rocket/Core/Element.h>

namespace Rocket::Controls
{

/// `<input>`, of which only the type "checkbox" does anything: a click toggles the attribute "checked", and the
/// pseudo-class of that name follows the attribute.
class ElementInput final : public Core::Element
{
public:
    ElementInput() : Element("input") {}

private:
    void OnAttributeChange(const Core::String& name) override;
    void ProcessEvent(Core::Event& event) override;
};

} // namespace Rocket::Controls
