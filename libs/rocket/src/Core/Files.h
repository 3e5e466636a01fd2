#pragma once

#include <Rocket/Core/FileInterface.h>

#include <optional>
#include <string>

namespace Rocket::Core
{

/// The file interface that serves until the host installs one.
FileInterface& NativeFiles();

/// Reads a whole file through the file interface. Logs one that is missing, empty or unreasonably large.
std::optional<std::string> ReadFile(const std::string& path);

/// The path of a file that the file `referrer` names as `path`. Backslashes separate as slashes do.
std::string ResolvePath(const std::string& referrer, const std::string& path);

} // namespace Rocket::Core
