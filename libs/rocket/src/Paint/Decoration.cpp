/*
 * Connects an element to a decorator that is looked up by name, and keeps the data generated for
 * that pair. Render does the lookup through Instance, and the destructor gives back what Instance
 * obtained.
 */
#include "Paint/Decoration.h"

#include "Core/Library.h"

namespace Rocket::Core
{

Decoration::Decoration(Element& element, String instancerName)
    : m_element(&element), m_instancerName(std::move(instancerName))
{
}

Decoration::~Decoration()
{
    if (m_decorator)
    {
        // The data goes first, while its decorator is still held.
        m_decorator->ReleaseElementData(m_data);
        m_instancer->ReleaseDecorator(m_decorator);
    }
}

void Decoration::Render()
{
    if (!m_instancer)
    {
        Instance();
    }
    if (m_decorator)
    {
        m_decorator->RenderElement(m_element.Get(), m_data);
    }
}

void Decoration::Instance()
{
    const auto& instancers = Library::Get().decoratorInstancers;
    const auto found = instancers.find(m_instancerName);
    if (found == instancers.end() || !found->second)
    {
        // With m_instancer still null, the next Render looks again. Once it is set, a refused
        // decorator isn't asked for again.
        return;
    }
    m_instancer = found->second;
    m_decorator = m_instancer->InstanceDecorator(m_instancerName, {});
    if (m_decorator)
    {
        m_data = m_decorator->GenerateElementData(m_element.Get());
    }
}

} // namespace Rocket::Core
