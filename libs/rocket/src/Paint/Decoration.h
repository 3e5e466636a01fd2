#pragma once

#include <Rocket/Core/DecoratorInstancer.h>
#include <Rocket/Core/Element.h>

namespace Rocket::Core
{

/// One decorator on one element. It is instanced at the first Render that finds its instancer registered.
class Decoration
{
public:
    Decoration(Element& element, String instancerName);
    Decoration(const Decoration&) = delete;
    Decoration& operator=(const Decoration&) = delete;
    ~Decoration();

    void Render();

private:
    void Instance();

    Reference<Element> m_element;
    String m_instancerName;
    Reference<DecoratorInstancer> m_instancer;
    Decorator* m_decorator = nullptr; ///< Goes back to the instancer.
    DecoratorDataHandle m_data = 0;
};

} // namespace Rocket::Core
