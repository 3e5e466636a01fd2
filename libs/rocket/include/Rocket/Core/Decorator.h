#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/Types.h>

namespace Rocket::Core
{

class Element;

/// The host's own drawing inside the elements whose style has `<any name>-decorator: <instancer's name>`.
class ROCKET_API Decorator
{
public:
    virtual ~Decorator() = default;

    /// Called before an element is first rendered. The data is released when the element is removed or out of sight.
    virtual DecoratorDataHandle GenerateElementData(Element* element) = 0;
    virtual void ReleaseElementData(DecoratorDataHandle data) = 0;
    /// Called on every render: over the element's background, under its content, and scissored as it is.
    virtual void RenderElement(Element* element, DecoratorDataHandle data) = 0;
};

} // namespace Rocket::Core
