#include "Core/MarkupReader.h"
#include "Layout/Layout.h"

#include <Rocket/Core/ElementDocument.h>

#include <algorithm>

namespace Rocket::Core
{

Element::Element(String tag) : m_tag(std::move(tag)) {}

Element::~Element()
{
    for (const Reference<Element>& child : m_children)
    {
        child->m_parent = nullptr;
    }
}

void Element::SetAttribute(const String& name, const Variant& value)
{
    const Variant* current = m_attributes.Get(name);
    if (!current || *current != value)
    {
        m_attributes.Set(name, value);
        Invalidate(Change::Tree);
        OnAttributeChange(name);
    }
}

void Element::RemoveAttribute(const String& name)
{
    if (m_attributes.Remove(name))
    {
        Invalidate(Change::Tree);
        OnAttributeChange(name);
    }
}

void Element::SetProperty(const String& name, const String& value)
{
    const Variant* current = m_properties.Get(name);
    if (!current || *current != value)
    {
        m_properties.Set(name, value);
        Invalidate(Change::Tree);
    }
}

void Element::SetPseudoClass(const String& name, bool active)
{
    if (active == IsPseudoClassSet(name))
    {
        return;
    }
    if (active)
    {
        m_pseudoClasses.push_back(name);
    }
    else
    {
        std::erase(m_pseudoClasses, name);
    }
    Invalidate(Change::PseudoClass);
}

bool Element::IsPseudoClassSet(const String& name) const
{
    return std::ranges::find(m_pseudoClasses, name) != m_pseudoClasses.end();
}

ElementDocument* Element::GetOwnerDocument()
{
    return m_parent ? m_parent->GetOwnerDocument() : dynamic_cast<ElementDocument*>(this);
}

Element* Element::GetChild(int index) const
{
    return index >= 0 && index < GetNumChildren() ? m_children[static_cast<std::size_t>(index)].Get() : nullptr;
}

Element* Element::GetElementById(const String& id)
{
    if (const Variant* own = GetAttribute("id"); own && *own == id)
    {
        return this;
    }
    for (const Reference<Element>& child : m_children)
    {
        if (Element* found = child->GetElementById(id))
        {
            return found;
        }
    }
    return nullptr;
}

void Element::GetElementsByTagName(ElementList& elements, const String& tag)
{
    for (const Reference<Element>& child : m_children)
    {
        if (child->m_tag == tag)
        {
            elements.push_back(child.Get());
        }
        child->GetElementsByTagName(elements, tag);
    }
}

void Element::InsertBefore(Element* child, Element* sibling)
{
    Reference<Element> reference(child);
    if (child->m_parent)
    {
        child->m_parent->RemoveChild(child);
    }
    child->m_parent = this;
    const auto place = sibling ? std::ranges::find(m_children, sibling, &Reference<Element>::Get) : m_children.end();
    m_children.insert(place, std::move(reference));
    Invalidate(Change::Tree);
    RequestUpdate();
}

bool Element::RemoveChild(Element* child)
{
    const auto found = std::ranges::find(m_children, child, &Reference<Element>::Get);
    if (found == m_children.end())
    {
        return false;
    }
    child->m_parent = nullptr;
    m_children.erase(found);
    Invalidate(Change::Tree);
    return true;
}

void Element::SetInnerRML(const String& rml)
{
    // `rml` may be the text of a child, which the loop below destroys.
    const String markup = rml; // NOLINT(performance-unnecessary-copy-initialization)
    while (RemoveChild(GetFirstChild()))
    {
    }
    MarkupReader::ReadFragment(*this, markup);
}

void Element::Update()
{
    const Reference<Element> self(this);
    OnUpdate();
    for (const Reference<Element>& child : std::vector(m_children))
    {
        child->Update();
    }
}

void Element::UpdateLayout()
{
    if (const ElementDocument* document = GetOwnerDocument(); document && document->m_layout)
    {
        std::shared_ptr(document->m_layout)->Refresh();
    }
}

void Element::RequestUpdate()
{
    if (ElementDocument* document = GetOwnerDocument())
    {
        document->m_updateRequested = true;
    }
}

void Element::Invalidate(Change change)
{
    if (const ElementDocument* document = GetOwnerDocument(); document && document->m_layout)
    {
        document->m_layout->Invalidate(change);
    }
}

bool Element::ScrollBy(int pixels)
{
    const int scrollTop = std::clamp(m_scrollTop + pixels, 0, m_placement.scrollRange);
    if (m_placement.scrollRange == 0 || scrollTop == m_scrollTop)
    {
        return false;
    }
    m_scrollTop = scrollTop;
    Invalidate(Change::Scroll);
    return true;
}

} // namespace Rocket::Core
