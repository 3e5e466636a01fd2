#pragma once

#include <Rocket/Core/DecoratorInstancer.h>
#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>

namespace Rocket::Core
{

class ROCKET_API Factory
{
public:
    /// Holds a reference to the instancer until Shutdown, or until another takes its name, and returns it.
    /// It also serves the documents that are already loaded.
    static DecoratorInstancer* RegisterDecoratorInstancer(const String& name, DecoratorInstancer* instancer);
};

} // namespace Rocket::Core
