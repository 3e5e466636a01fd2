#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>

namespace Rocket::Core
{

class ROCKET_API FontDatabase
{
public:
    /// Adds a scalable font file under the family name and weight that it states; do so before loading the documents
    /// that use it. The first face stands in for unknown families. Logs a missing or broken file and returns false.
    static bool LoadFontFace(const String& path);
};

} // namespace Rocket::Core
