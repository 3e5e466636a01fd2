#pragma once

#include "Paint/FontFaces.h"

#include <Rocket/Core.h>

#include <map>
#include <memory>

namespace Rocket::Core
{

/// All that the library holds between Initialise and Shutdown.
struct Library
{
    /// Never destroyed, since the host's interfaces may be gone before static destructors run.
    static Library& Get();

    SystemInterface* system = nullptr;
    RenderInterface* renderer = nullptr;
    FileInterface* files = nullptr;
    std::unique_ptr<FontFaces> fonts;
    std::map<String, Context*> contexts;
    std::map<String, Reference<DecoratorInstancer>> decoratorInstancers;
    /// By tag; other tags make plain elements.
    std::map<String, Reference<Element> (*)()> elementMakers;
};

} // namespace Rocket::Core
