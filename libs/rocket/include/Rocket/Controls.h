/*
 * Brings in the controls' start-up function.
 */
#pragma once

#include <Rocket/Controls/Controls.h>

namespace Rocket::Controls
{
// Incomplete here; deriving from it needs Controls/DataSource.h.
class DataSource;
} // namespace Rocket::Controls
