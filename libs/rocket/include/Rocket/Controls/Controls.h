#pragma once

#include <Rocket/Core/Export.h>

namespace Rocket::Controls
{

/// Makes `<datagrid>` and `<input type="checkbox">` work in the documents loaded from now until Core::Shutdown.
ROCKET_API void Initialise();

} // namespace Rocket::Controls
