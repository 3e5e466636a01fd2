#include "Layout/Layout.h"

#include <Rocket/Core/Context.h>

#include <algorithm>

namespace Rocket::Core
{
namespace
{

constexpr int kLeftButton = 0;
constexpr int kPixelsPerNotch = 64;
constexpr int kMaxNotches = 1 << 16;

Dictionary ModifierParameters(int modifiers)
{
    Dictionary parameters;
    parameters.Set("ctrl_key", (modifiers & Input::KM_CTRL) != 0);
    parameters.Set("shift_key", (modifiers & Input::KM_SHIFT) != 0);
    parameters.Set("alt_key", (modifiers & Input::KM_ALT) != 0);
    return parameters;
}

Dictionary With(Dictionary parameters, const String& key, int value)
{
    parameters.Set(key, value);
    return parameters;
}

/// Makes `chain` that of `element`, which may be null, and moves the pseudo-class along with it.
void MoveChain(std::vector<Reference<Element>>& chain, Element* element, const String& pseudoClass)
{
    std::vector<Reference<Element>> next;
    for (; element; element = element->GetParentNode())
    {
        element->SetPseudoClass(pseudoClass, true);
        next.emplace_back(element);
    }
    for (const Reference<Element>& former : chain)
    {
        if (std::ranges::find(next, former.Get(), &Reference<Element>::Get) == next.end())
        {
            former->SetPseudoClass(pseudoClass, false);
        }
    }
    chain = std::move(next);
}

} // namespace

bool Context::ProcessKeyDown(Input::KeyIdentifier key, int modifiers)
{
    return DispatchToFocus("keydown", With(ModifierParameters(modifiers), "key_identifier", key));
}

bool Context::ProcessKeyUp(Input::KeyIdentifier key, int modifiers)
{
    return DispatchToFocus("keyup", With(ModifierParameters(modifiers), "key_identifier", key));
}

bool Context::ProcessTextInput(word character)
{
    return DispatchToFocus("textinput", With({}, "data", character));
}

void Context::ProcessMouseMove(int x, int y, int modifiers)
{
    m_mouse = Vector2i(x, y);
    if (const Reference<Element> target = UpdateHover())
    {
        target->DispatchEvent("mousemove", MouseParameters(modifiers));
    }
}

void Context::ProcessMouseButtonDown(int button, int modifiers)
{
    const Reference<Element> target = UpdateHover();
    if (!target)
    {
        return;
    }
    if (button == kLeftButton)
    {
        MoveChain(m_pressed, target.Get(), "active");
        m_focus = target;
        m_focusDocument = Reference(target->GetOwnerDocument());
    }
    target->DispatchEvent("mousedown", With(MouseParameters(modifiers), "button", button));
}

void Context::ProcessMouseButtonUp(int button, int modifiers)
{
    const Reference<Element> target = UpdateHover();
    const bool clicked = button == kLeftButton && !m_pressed.empty() && m_pressed.front().Get() == target.Get();
    if (button == kLeftButton)
    {
        MoveChain(m_pressed, nullptr, "active");
    }
    if (!target)
    {
        return;
    }
    const Dictionary parameters = With(MouseParameters(modifiers), "button", button);
    target->DispatchEvent("mouseup", parameters);
    if (const ElementDocument* document = target->GetOwnerDocument(); clicked && document && document->m_shown)
    {
        target->DispatchEvent("click", parameters);
    }
}

bool Context::ProcessMouseWheel(int delta, int modifiers)
{
    const Reference<Element> target = UpdateHover();
    if (target && !target->DispatchEvent("mousescroll", With(MouseParameters(modifiers), "wheel_delta", delta)))
    {
        return false;
    }
    const int pixels = std::clamp(delta, -kMaxNotches, kMaxNotches) * kPixelsPerNotch;
    Element* element = target.Get();
    while (element && !element->ScrollBy(pixels))
    {
        element = element->GetParentNode();
    }
    return true;
}

Reference<Element> Context::UpdateHover()
{
    Element* found = nullptr;
    for (int index = GetNumDocuments() - 1; m_mouse && !found && index >= 0; --index)
    {
        if (const ElementDocument* document = GetDocument(index); document && document->m_shown)
        {
            found = document->m_layout->ElementAt(*m_mouse);
        }
    }
    MoveChain(m_hover, found, "hover");
    return Reference(found);
}

Dictionary Context::MouseParameters(int modifiers) const
{
    const Vector2i mouse = m_mouse.value_or(Vector2i());
    return With(With(ModifierParameters(modifiers), "mouse_x", mouse.x), "mouse_y", mouse.y);
}

bool Context::DispatchToFocus(const String& type, const Dictionary& parameters)
{
    Element* target = GetFocusElement();
    return !target || target->DispatchEvent(type, parameters);
}

} // namespace Rocket::Core
