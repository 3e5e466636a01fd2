#include "Controls/ElementInput.h"

#include <Rocket/Core/Event.h>

namespace Rocket::Controls
{

void ElementInput::OnAttributeChange(const Core::String& name)
{
    if (name == "checked")
    {
        SetPseudoClass(name, HasAttribute(name));
    }
}

void ElementInput::ProcessEvent(Core::Event& event)
{
    if (event.GetType() != "click" || GetAttribute<Core::String>("type", "") != "checkbox")
    {
        return;
    }
    if (HasAttribute("checked"))
    {
        RemoveAttribute("checked");
    }
    else
    {
        SetAttribute("checked", "");
    }
}

} // namespace Rocket::Controls
