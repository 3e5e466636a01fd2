#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>
#include <Rocket/Core/Types.h>

namespace Rocket::Core
{

class Context;
class FileInterface;
class RenderInterface;
class SystemInterface;

/// The interfaces are not owned, and must last for as long as the library is used. All of it runs on one thread.
ROCKET_API void SetSystemInterface(SystemInterface* system);
ROCKET_API SystemInterface* GetSystemInterface();
ROCKET_API void SetRenderInterface(RenderInterface* renderer);
ROCKET_API RenderInterface* GetRenderInterface();
/// While none is set, a default one reads native paths.
ROCKET_API void SetFileInterface(FileInterface* files);
ROCKET_API FileInterface* GetFileInterface();

/// Starts the library; a second call does nothing. Logs a failure and returns false.
ROCKET_API bool Initialise();
/// Closes every document, and forgets contexts, fonts, instancers and interfaces. It is optional: the library does
/// nothing when the process ends.
ROCKET_API void Shutdown();

/// Makes a context of that size in pixels, which draws through `renderer` or else the installed render interface.
/// Its one reference is the caller's. Logs and returns null if the name is taken or there is nothing to draw through.
ROCKET_API Context* CreateContext(const String& name, const Vector2i& dimensions, RenderInterface* renderer = nullptr);
/// Null when there is none of that name. Adds no reference.
ROCKET_API Context* GetContext(const String& name);

} // namespace Rocket::Core
