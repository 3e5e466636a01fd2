#pragma once

#include <Rocket/Controls/Controls.h>
#include <Rocket/Controls/DataSource.h>
