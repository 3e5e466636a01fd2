#pragma once

#include <Rocket/Core.h>

/// The context of the editor's document, which the game made.
inline Rocket::Core::Context& GetUserInterface()
{
    return *Rocket::Core::GetContext("default");
}
