#pragma once

#include <Rocket/Core/Event.h>
#include <Rocket/Core/Export.h>

namespace Rocket::Core
{

class ROCKET_API EventListener
{
public:
    virtual ~EventListener() = default;

    /// May change the tree and its listeners, dispatch other events and close the document.
    virtual void ProcessEvent(Event& event) = 0;
};

} // namespace Rocket::Core
